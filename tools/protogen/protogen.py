"""Writes the C++ message records: protogen.py DESCRIPTOR_SET OUTPUT_FOLDER. See proto/README.md."""

import sys
from pathlib import Path

import descriptors

VALUE_TYPES = {"int32": "int32_t", "enum": "int32_t", "bool": "bool", "double": "double", "string": "std::string"}
MACROS = {"NULL"}


def upper_first(text):
    return text[0].upper() + text[1:]


def short_name(full_name):
    return full_name.rpartition(".")[2]


def unit_name(file):
    """game_data.proto becomes GameData."""
    return "".join(upper_first(word) for word in Path(file.name).stem.split("_"))


def indented(lines):
    return ["    " + line if line else line for line in lines]


def source_text(origin, preamble, body):
    head = f"// Generated from {origin} by tools/protogen. Do not edit."
    return "\n".join([head, *preamble, "", "namespace msg {", "", *body, "} // namespace msg", ""])


def include(unit):
    return f'#include "vux/messages/{unit}.h"'


def enumeration_struct(enumeration):
    constants = [
        f"static constexpr int32_t {name}{'_' if name in MACROS else ''} = {value};"
        for name, value in enumeration.members.items()
    ]
    return [f"struct {enumeration.name} {{", *indented(constants), "};", ""]


class FieldCode:
    """The C++ for one field. Whatever instantiates a template's code stays out of the header."""

    def __init__(self, owner, field, enumerations):
        self.owner = owner
        self.field = field
        self.enumeration = enumerations.get(field.type_name)
        self.repeated = field.label == "Repeated"
        self.member = field.accessor + "_"
        self.title = upper_first(field.accessor)
        self.value_type = VALUE_TYPES.get(field.type) or f"runtime::Ref<{short_name(field.type_name)}>"
        self.is_number = not self.repeated and field.type not in ("string", "message")

    @property
    def storage_type(self):
        if self.repeated:
            return f"std::vector<{self.value_type}>"
        return self.value_type if self.field.type == "message" else f"std::optional<{self.value_type}>"

    @property
    def default(self):
        if self.enumeration and self.field.default:
            return str(self.enumeration.members[self.field.default])
        return self.field.default or ("false" if self.field.type == "bool" else "0")

    def declarations(self):
        name, member, title, storage = self.field.accessor, self.member, self.title, self.storage_type
        if self.is_number:
            lines = [
                f"{self.value_type} {name}() const {{ return {member} ? *{member} : {self.default}; }}",
                f"void set{title}({self.value_type} value) {{ {member} = value; }}",
            ]
        elif self.field.type == "string":
            lines = [f"const std::string& {name}() const {{ return textOf({member}); }}"]
        else:
            lines = [f"const {storage}& {name}() const {{ return {member}; }}"]
        if self.repeated:
            lines.append(f"{storage}& {name}() {{ return {member}; }}")
        if not self.is_number:
            lines.append(f"void set{title}({storage} value);")
        if self.field.label == "Optional" or not (self.repeated or self.is_number):
            lines.append(f"bool has{title}() const {{ return static_cast<bool>({member}); }}")
        if self.field.label == "Optional":
            lines.append(f"void clear{title}();")
        return lines + [""]

    def definitions(self):
        lines = []
        if not self.is_number:
            lines.append(
                f"void {self.owner}::set{self.title}({self.storage_type} value) {{ {self.member} = std::move(value); }}"
            )
        if self.field.label == "Optional":
            lines.append(f"void {self.owner}::clear{self.title}() {{ {self.member} = {self.storage_type}(); }}")
        return lines

    def table_row(self):
        field, pointer = self.field, f"&{self.owner}::{self.member}"
        storage = f"nestedIn<{pointer}>()" if field.type == "message" else f"storedIn({pointer})"
        members = enumeration_table_name(self.enumeration) if self.enumeration else "{}"
        return (
            f'{{{field.number}, "{field.name}", "{field.accessor}", Label::{field.label}, {storage}, '
            f"{self.default}, {members}, {str(field.secret).lower()}}},"
        )


def enumeration_table_name(enumeration):
    return "_".join(enumeration.full_name.split(".")[-2:]) + "_MEMBERS"


def enumeration_table(enumeration):
    rows = [f'{{"{name}", {value}}},' for name, value in enumeration.members.items()]
    return [f"static constexpr EnumMember {enumeration_table_name(enumeration)}[] = {{", *indented(rows), "};", ""]


class Generator:
    def __init__(self, files):
        self.files = files
        self.messages = [message for file in files for message in file.all_messages()]
        scopes = [*files, *self.messages]
        self.enumerations = {each.full_name: each for scope in scopes for each in scope.enumerations}
        self.units = {message.full_name: unit_name(file) for file in files for message in file.all_messages()}

    def outputs(self):
        yield "Forward.h", self.forward_header()
        yield "Kinds.cpp", self.kind_list()
        for file in self.files:
            yield unit_name(file) + ".h", self.header(file)
            yield unit_name(file) + ".cpp", self.source(file)

    def forward_header(self):
        classes = [f"class {name};" for name in sorted(["Message", *(message.name for message in self.messages)])]
        return source_text("proto/", ["#pragma once"], [*classes, ""])

    def kind_list(self):
        kinds = [f"&{message.name}::KIND," for message in self.messages]
        body = [
            "std::span<const MessageKind* const> allKinds() {",
            *indented(["static constexpr const MessageKind* KINDS[] = {", *indented(kinds), "};", "return KINDS;"]),
            "}",
            "",
        ]
        includes = [include(unit_name(file)) for file in self.files]
        return source_text("proto/", ['#include "vux/Schema.h"', *includes], body)

    def fields(self, message):
        return [FieldCode(message.name, field, self.enumerations) for field in message.fields]

    def header(self, file):
        body = [line for enumeration in file.enumerations for line in enumeration_struct(enumeration)]
        body += [line for message in file.all_messages() for line in self.record_class(message)]
        # The records that this file's records hold come with it, so that a chain of accessors compiles.
        held = {self.units.get(field.type_name) for message in file.all_messages() for field in message.fields}
        includes = [include(unit) for unit in sorted(held - {None, unit_name(file)})]
        return source_text(f"proto/{file.name}", ["#pragma once", "", '#include "vux/Message.h"', *includes], body)

    def record_class(self, message):
        fields = self.fields(message)
        public = [line for enumeration in message.enumerations for line in enumeration_struct(enumeration)]
        public += [f"using {nested.name} = msg::{nested.name};" for nested in message.nested]
        public += ["static const MessageKind KIND;", "", f"{message.name}();", f"~{message.name}() override;", ""]
        public += [line for field in fields for line in field.declarations()]
        lines = [f"class {message.name} final : public Message {{", "public:", *indented(public)]
        if fields:
            members = [f"{field.storage_type} {field.member};" for field in fields]
            lines += ["private:", *indented(["static const Field FIELDS[];", "", *members])]
        return lines + ["};", ""]

    def source(self, file):
        used = {field.type_name for message in file.all_messages() for field in message.fields if field.type == "enum"}
        body = [line for name in sorted(used) for line in enumeration_table(self.enumerations[name])]
        body += [line for message in file.all_messages() for line in self.record_definition(message)]
        return source_text(f"proto/{file.name}", [include(unit_name(file)), "", '#include "vux/Schema.h"'], body)

    def record_definition(self, message):
        name, fields = message.name, self.fields(message)
        lines = []
        if fields:
            rows = [field.table_row() for field in fields]
            lines += [f"constexpr Field {name}::FIELDS[] = {{", *indented(rows), "};"]
            lines.append(f'static_assert({len(fields)} <= MAX_FIELDS, "raise MAX_FIELDS for {name}");')
        qualified_name = f"{message.full_name.rpartition('.')[0]}::{name}"
        table = "FIELDS" if fields else "{}"
        lines += [
            f'constexpr MessageKind {name}::KIND{{"{name}", "{qualified_name}", {table}, createRecord<{name}>}};',
            f"{name}::{name}() : Message(KIND) {{}}",
            f"{name}::~{name}() = default;",
        ]
        return lines + [line for field in fields for line in field.definitions()] + [""]


def main(descriptor_set, output_folder):
    folder = Path(output_folder)
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in Generator(descriptors.read(Path(descriptor_set).read_bytes())).outputs():
        path = folder / name
        # An untouched file keeps its date, and nothing that includes it is compiled again.
        if not path.exists() or path.read_text() != text:
            path.write_text(text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        main(*sys.argv[1:])
    except descriptors.SchemaError as error:
        sys.exit(f"protogen: {error}")
