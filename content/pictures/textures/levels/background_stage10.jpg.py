from places import snow_shrine

picture = snow_shrine.level
