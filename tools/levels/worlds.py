"""The worlds document: 71 worlds that tour the eleven places again and again, and four without a map."""

LEVELS_PER_WORLD = 15
LOCALES = ("en-US", "ja-JP", "ko-KR", "zh-CN")

# One block for each tour of the places, in the order of their maps.
NAMES = [line.split("|") for line in """
Blossom Hills|桜の丘|벚꽃 언덕|樱花山丘
Bamboo Grove|竹林の里|대나무 숲|翠竹林
Iris Marsh|菖蒲の沢|창포 습지|菖蒲泽
Pine Shore|松の浜|소나무 해변|青松海岸
Lantern Street|提灯通り|등불 거리|灯笼街
Moonlit Field|月夜の原|달빛 들판|月光原野
Maple Gorge|紅葉の谷|단풍 협곡|红叶峡谷
Hot Springs|湯の里|온천 마을|温泉乡
Fire Mountain|火の山|불의 산|火焰山
Snow Shrine|雪の社|눈의 사당|白雪神社
Cloud Palace|雲の宮殿|구름 궁전|云中宫殿

Petal Path|花びらの小道|꽃잎 오솔길|花瓣小径
Sparrow Wood|雀の森|참새 숲|麻雀林
Heron Pond|白鷺の池|백로 연못|白鹭池
Shell Cove|貝殻の入り江|조개 만|贝壳湾
Festival Lane|祭り横丁|축제 골목|庙会巷
Silver Grass|銀のすすき野|은빛 억새밭|银芒草原
Deer Valley|鹿の谷|사슴 골짜기|鹿鸣谷
Monkey Baths|猿の湯|원숭이 온천|猴子温泉
Ember Ridge|残り火の尾根|불씨 능선|余烬岭
Frost Gate|霜の門|서리 문|寒霜门
Sky Bridge|天の橋|하늘 다리|天之桥

Spring Meadow|春の野|봄의 초원|春之原野
Green Shade|緑の木陰|초록 그늘|绿荫道
Dragonfly Fen|とんぼ沼|잠자리 늪|蜻蜓沼
Plover Beach|千鳥の浜|물떼새 해변|千鸟滩
Night Market|夜の市|야시장|夜市
Rabbit Moor|うさぎの原|토끼 들판|玉兔原
Crimson Falls|紅の滝|진홍 폭포|绯红瀑布
Misty Pools|湯けむりの池|안개 온천|雾霭泉
Cinder Trail|火の粉の道|불티 길|火花小道
Crane Hollow|鶴の里|두루미 마을|仙鹤乡
Star Garden|星の庭|별의 정원|星之庭

Warbler Heights|うぐいすの丘|휘파람새 언덕|黄莺岭
Whisper Grove|ささやきの林|속삭임 숲|细语林
Rainy Bridges|雨の八つ橋|빗속의 다리|烟雨桥
Sunrise Bay|日の出の浦|해돋이 만|日出湾
Drum Square|太鼓広場|북소리 광장|太鼓广场
Full Moon Farm|十五夜の里|보름달 마을|中秋月
Amber Stream|琥珀の渓流|호박빛 개울|琥珀溪
Bamboo Inn|竹の湯宿|대나무 여관|竹汤客栈
Dragon's Forge|竜の鍛冶場|용의 대장간|龙之熔炉
Silent Pines|静寂の松林|고요한 솔숲|寂静松林
Thunder Court|雷の御殿|천둥 궁궐|雷鸣殿

Picnic Slopes|花見の坂|꽃놀이 언덕|赏花坡
Jade Thicket|翡翠の竹やぶ|비취 대숲|翡翠竹丛
Frog Chorus|蛙の合唱|개구리 합창|蛙鸣塘
Turtle Rocks|亀の岩礁|거북 바위|海龟礁
Firework Row|花火通り|불꽃놀이 거리|烟花街
Cricket Plain|鈴虫の野|귀뚜라미 들|蟋蟀原
Brocade Cliffs|錦の崖|비단 절벽|锦绣崖
Steam Valley|湯気の谷|수증기 계곡|蒸汽谷
Glowing Crater|輝く火口|빛나는 분화구|赤焰火山口
Winter Bells|冬の鐘|겨울 종소리|冬之钟
Rainbow Stairs|虹の階段|무지개 계단|彩虹天梯

Cherry Breeze|桜吹雪|벚꽃 바람|樱吹雪
Moon Bamboo|月の竹林|달의 대숲|月下竹林
Purple Waters|紫の水辺|보랏빛 물가|紫水畔
Pearl Coast|真珠の海岸|진주 해안|珍珠海岸
Fox Parade|狐の行列|여우 행렬|狐狸游行
Wild Goose Sky|雁の空|기러기 하늘|雁归天
Autumn Echo|秋のこだま|가을 메아리|秋之回声
Hidden Spring|秘湯の里|숨은 온천|秘境温泉
Phoenix Peak|鳳凰の峰|봉황 봉우리|凤凰峰
Crystal Shrine|氷晶の社|수정 사당|冰晶神社
Heaven's River|天の川|은하수|银河

Thousand Trees|千本桜|천 그루 벚나무|千本樱
Ancient Grove|いにしえの竹林|태고의 대숲|古竹林
Mirror Lake|鏡の湖|거울 호수|镜湖
Treasure Tide|宝の潮|보물 물결|宝藏潮
Grand Festival|大祭り|대축제|盛大庆典
""".splitlines() if line]
PLACES = 11
LEVEL_COUNT = len(NAMES) * LEVELS_PER_WORLD

TOURNAMENT = ("Tournament Course", "大会コース", "토너먼트 코스", "锦标赛球场")
BONUS = ("Bonus Course", "ボーナスコース", "보너스 코스", "奖励球场")


def record(world, names, first_level, level_count, map_type, stage):
    # The game looks a name up under its upper-cased, underscored form.
    key = names[0].upper().replace(" ", "_")
    return {"id": world, "name": names[0], "firstLevelID": first_level, "numLevels": level_count,
            "mapType": map_type, "soundFile": f"Stage{stage}.mp3", "backgroundFile": f"background_stage{stage}.jpg",
            "strings": {locale: {key: name} for locale, name in zip(LOCALES, names)}}


def document():
    worlds = [record(2000001, BONUS, 2000000, 1, "other", 1)]
    for index in range(3):
        worlds.append(record(1000005 + index, TOURNAMENT, 1000011 + 9 * index, 9, "other", 1) | {"tournament": True})
    for index, names in enumerate(NAMES):
        stage = index % PLACES + 1
        worlds.append(record(index + 1, names, index * LEVELS_PER_WORLD + 1, LEVELS_PER_WORLD, f"stage{stage}", stage))
    return {f"world_{world['id']}": world for world in worlds}
