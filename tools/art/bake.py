"""Bakes the atlases, pictures and particle descriptions of content/ into the game's data folder."""

import argparse
import hashlib
import os
import runpy
import sys
import tomllib
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import atlas
import drawing
import particles
import svg

TOOL = Path(__file__).resolve().parent
PICTURE_FORMATS = (".png", ".jpg")
JPEG_QUALITY = 92


def run_generator(source):
    """The globals of a generator, which may import the modules beside it."""
    sys.path.insert(0, str(source.parent))
    try:
        return runpy.run_path(str(source))
    finally:
        sys.path.pop(0)


def save_image(image, target):
    if target.suffix == ".jpg":
        image.convert("RGB").save(target, quality=JPEG_QUALITY, subsampling=0)
    else:
        image.save(target)


class Baker:
    """Redraws an image only when its documents, with all that they refer to, or the baker itself have changed."""

    def __init__(self, content, data, cache, pool):
        self.content = content
        self.data = data
        self.cache = cache
        self.pool = pool
        self.version = "".join(source.read_text(encoding="utf-8") for source in sorted(TOOL.glob("*.py")))
        self.jobs = []

    def bake_pictures(self):
        folder = self.content / "pictures"
        sys.path.append(str(folder))  # Its sub-folders are packages that any generator may import.
        for source in sorted([*folder.rglob("*.svg"), *folder.rglob("*.py")]):
            name = source.relative_to(folder).with_suffix("")
            if name.suffix in PICTURE_FORMATS:
                is_generator = source.suffix == ".py"
                text = run_generator(source)["picture"]() if is_generator else source.read_text(encoding="utf-8")
                self._bake_image(name, [svg.flatten(text, source)], lambda images: images[0])

    def bake_atlases(self):
        for source in sorted((self.content / "atlases").glob("*.png.py")):
            self._bake_atlas(source)

    def bake_particles(self):
        recipes = tomllib.loads((self.content / "particles" / "emitters.toml").read_text(encoding="utf-8"))
        for name, recipe in recipes.items():
            self._write(Path("particles", name + ".pex"), particles.describe(name, recipe))

    def finish(self):
        """Assembles and saves the images whose documents have been rendering meanwhile."""
        saves = [self.pool.submit(save, [render.result() for render in renders]) for renders, save in self.jobs]
        for save in saves:
            save.result()

    def _bake_atlas(self, source):
        name = Path("textures", source.stem)
        generator = run_generator(source)
        regions, size = list(generator["regions"]()), generator["SIZE"]
        places = atlas.pack(regions, size, generator["GAP"])
        description = atlas.describe(regions, places, name.name)
        documents = [svg.flatten(drawing.document(r.width, r.height, r.drawing), source) for r in regions]
        self._write(name.with_suffix(".xml"), description)
        self._bake_image(name, documents, lambda images: atlas.compose(regions, images, places, size),
                         layout=f"{size}{description}")

    def _bake_image(self, name, documents, assemble, layout=""):
        target, stamp = self.data / name, self.cache / f"{name}.sha256"
        digest = hashlib.sha256("".join([self.version, layout, *documents]).encode()).hexdigest()
        if target.exists() and stamp.exists() and stamp.read_text() == digest:
            return

        def save(images):
            for file in (target, stamp):
                file.parent.mkdir(parents=True, exist_ok=True)
            stamp.unlink(missing_ok=True)
            save_image(assemble(images), target)
            stamp.write_text(digest)

        self.jobs.append(([self.pool.submit(svg.render, document) for document in documents], save))

    def _write(self, name, text):
        target = self.data / name
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("content", type=Path, help="the folder of sources")
    parser.add_argument("data", type=Path, help="the data folder to bake into")
    parser.add_argument("cache", type=Path, help="a folder for remembering what is up to date")
    arguments = parser.parse_args()
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        baker = Baker(arguments.content.resolve(), arguments.data, arguments.cache, pool)
        try:
            baker.bake_atlases()
            baker.bake_pictures()
            baker.bake_particles()
            baker.finish()
        except svg.ArtError as error:
            sys.exit(f"error: {error}")


if __name__ == "__main__":
    main()
