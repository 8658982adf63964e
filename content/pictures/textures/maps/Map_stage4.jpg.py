from places import seashore

picture = seashore.world_map
