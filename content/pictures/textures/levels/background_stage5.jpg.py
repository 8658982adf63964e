from places import lantern_street

picture = lantern_street.level
