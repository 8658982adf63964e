from places import moonlit_field

picture = moonlit_field.level
