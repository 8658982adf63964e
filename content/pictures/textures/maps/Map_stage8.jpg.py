from places import hot_springs

picture = hot_springs.world_map
