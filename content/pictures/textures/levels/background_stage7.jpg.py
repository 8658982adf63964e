from places import maple_gorge

picture = maple_gorge.level
