"""Makes an SVG self-contained, and renders it."""

import copy
import functools
import io
import re
import subprocess
import xml.etree.ElementTree as ET
from pathlib import Path

from PIL import Image

NAMESPACE = "http://www.w3.org/2000/svg"
URL = re.compile(r"url\(([^#)]*)#([^)]+)\)")
REFERENCE = re.compile(r'(href="|url\()([^#")]*)#')

ET.register_namespace("", NAMESPACE)


class ArtError(Exception):
    """A fault in a source drawing, worded for whoever draws it."""


def parse(text, origin):
    try:
        return ET.fromstring(text)
    except ET.ParseError as error:
        raise ArtError(f"{origin}: {error}") from None


def _by_id(root, origin):
    elements = {}
    for element in root.iterfind(".//*[@id]"):
        if elements.setdefault(element.get("id"), element) is not element:
            raise ArtError(f"{origin}: the id {element.get('id')} is used twice")
    return elements


@functools.cache
def library(path):
    """The elements of an SVG file by id, in document order."""
    if not path.is_file():
        raise ArtError(f"{path}: no such file")
    return _by_id(parse(path.read_text(encoding="utf-8"), path), path)


class _Inliner:
    """Copies what a document refers to in other files into its own <defs>, under ids that cannot collide."""

    def __init__(self, root, path):
        self.path = path
        self.own = _by_id(root, path)
        self.defs = ET.Element(f"{{{NAMESPACE}}}defs")
        self.imported = {}

    def relink(self, tree, home):
        for element in tree.iter():
            for key, value in element.items():
                if key.endswith("href") and "#" in value:
                    element.set(key, "#" + self._resolve(home, *value.split("#")))
                elif "url(" in value:
                    element.set(key, URL.sub(lambda url: f"url(#{self._resolve(home, *url.groups())})", value))

    def _resolve(self, home, file, name):
        source = (home.parent / file).resolve() if file else home
        elements = self.own if source == self.path else library(source)
        if name not in elements:
            raise ArtError(f"{home}: {source.name} has no id {name}")
        if source == self.path:
            return name
        if (source, name) not in self.imported:
            self._import(source, name)
        return self.imported[source, name]

    def _import(self, source, name):
        element = copy.deepcopy(library(source)[name])
        for inner in element.iter():
            inner.attrib.pop("id", None)
        self.imported[source, name] = f"{name}.{len(self.imported)}"
        element.set("id", self.imported[source, name])
        self.defs.append(element)
        self.relink(element, source)


def rebase(fragment, path):
    """Makes the references of a piece cut from the file `path` hold in any document."""
    path = Path(path)
    return REFERENCE.sub(lambda found: f"{found[1]}{path.parent / (found[2] or path.name)}#", fragment)


def flatten(text, path):
    """The document with every outside reference inlined. References are relative to `path`."""
    path = Path(path).resolve()
    root = parse(text, path)
    inliner = _Inliner(root, path)
    inliner.relink(root, path)
    root.insert(0, inliner.defs)
    return ET.tostring(root, encoding="unicode")


def render(text):
    """A self-contained document as an RGBA image of its own width and height."""
    result = subprocess.run(["rsvg-convert"], input=text.encode(), capture_output=True, check=False)
    if result.returncode != 0:
        raise ArtError(f"rsvg-convert: {result.stderr.decode().strip()}")
    return Image.open(io.BytesIO(result.stdout)).convert("RGBA")
