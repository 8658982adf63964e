from places import lantern_street

picture = lantern_street.world_map
