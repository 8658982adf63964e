from places import blossom_hills

picture = blossom_hills.level
