from places import iris_marsh

picture = iris_marsh.level
