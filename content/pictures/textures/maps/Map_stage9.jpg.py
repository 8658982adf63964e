from places import volcano

picture = volcano.world_map
