from places import bamboo_grove

picture = bamboo_grove.level
