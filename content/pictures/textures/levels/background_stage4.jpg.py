from places import seashore

picture = seashore.level
