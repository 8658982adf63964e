from places import volcano

picture = volcano.level
