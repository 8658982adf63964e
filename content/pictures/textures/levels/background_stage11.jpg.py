from places import cloud_palace

picture = cloud_palace.level
