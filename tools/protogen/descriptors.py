"""Reads the descriptor set that protoc writes into plain records.

The numbers passed to `text`, `number` and `children` are the field numbers of google/protobuf/descriptor.proto.
"""

from collections import defaultdict
from dataclasses import dataclass

LABELS = {1: "Optional", 2: "Required", 3: "Repeated"}
TYPES = {1: "double", 5: "int32", 8: "bool", 9: "string", 11: "message", 14: "enum"}
SECRET_OPTION = 50001  # vux.secret in options.proto


class SchemaError(Exception):
    pass


@dataclass
class Enumeration:
    name: str
    full_name: str
    members: dict[str, int]


@dataclass
class Field:
    number: int
    name: str
    accessor: str
    label: str
    type: str
    type_name: str
    default: str
    secret: bool


@dataclass
class Message:
    name: str
    full_name: str
    fields: list[Field]
    enumerations: list[Enumeration]
    nested: list["Message"]


@dataclass
class File:
    name: str
    messages: list[Message]
    enumerations: list[Enumeration]

    def all_messages(self):
        """Every message of the file, a nested one before the one that declares it."""

        def walk(messages):
            for message in messages:
                yield from walk(message.nested)
                yield message

        return list(walk(self.messages))


def _varint(data, position):
    value = shift = 0
    while True:
        byte = data[position]
        position += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, position


class _Record:
    """One encoded descriptor, as its values by field number."""

    def __init__(self, data):
        self._values = defaultdict(list)
        position = 0
        while position < len(data):
            tag, position = _varint(data, position)
            if tag & 7 not in (0, 2):
                raise SchemaError(f"the descriptor set holds a field of wire type {tag & 7}")
            value, position = _varint(data, position)
            if tag & 7 == 2:
                value, position = data[position : position + value], position + value
            self._values[tag >> 3].append(value)

    def text(self, number):
        return b"".join(self._values[number]).decode()

    def number(self, number):
        value = next(iter(self._values[number]), 0)
        return value - (1 << 64) if value >= 1 << 63 else value

    def children(self, number):
        return [_Record(data) for data in self._values[number]]


def _enumeration(record, scope):
    members = {member.text(1): member.number(2) for member in record.children(2)}
    return Enumeration(record.text(1), f"{scope}.{record.text(1)}", members)


def _field(record, scope):
    name, label, kind = record.text(1), LABELS[record.number(4)], TYPES.get(record.number(5))
    if kind is None or (label == "Repeated" and kind not in ("int32", "message")):
        raise SchemaError(f"{scope}.{name}: use {', '.join(TYPES.values())}, and repeat only int32 or a message")
    if kind == "string" and record.text(7):
        raise SchemaError(f"{scope}.{name}: a string cannot have a default")
    # The fields of Protocol are named after their messages, and keep the underscore before the type id.
    accessor = name[0].lower() + name[1:] if name[0].isupper() else record.text(10)
    secret = any(options.number(SECRET_OPTION) for options in record.children(8))
    return Field(record.number(3), name, accessor, label, kind, record.text(6).lstrip("."), record.text(7), secret)


def _message(record, scope):
    full_name = f"{scope}.{record.text(1)}"
    return Message(
        name=record.text(1),
        full_name=full_name,
        fields=sorted((_field(field, full_name) for field in record.children(2)), key=lambda field: field.number),
        enumerations=[_enumeration(child, full_name) for child in record.children(4)],
        nested=[_message(child, full_name) for child in record.children(3)],
    )


def read(data):
    """The files of a descriptor set that declare messages."""
    files = []
    for record in _Record(data).children(1):
        package = record.text(2)
        messages = [_message(child, package) for child in record.children(4)]
        enumerations = [_enumeration(child, package) for child in record.children(5)]
        if messages:
            files.append(File(record.text(1), messages, enumerations))
    return files
