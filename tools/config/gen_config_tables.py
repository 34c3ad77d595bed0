#!/usr/bin/env python3
"""Writes the game's 24 configuration tables (assets/Data/*.csv) from one description, so that the
tables stay consistent with each other: every chest, item, prize and badge that one table names exists
in its own table, every chest can fill its reward count at every level and VIP level (0 to 7), and the
daily quests can be drawn at every level. Run from anywhere: python3 tools/config/gen_config_tables.py
"""
import csv
import io
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Data")
TOP = 9999          # upper bound of open level windows
VIP_TOP = 8         # VIP windows count from 1: VIP level 0..7 -> 1..8


def write(name, columns, rows, note):
    assert "*" not in note, "a note line must not look like a header"
    """One table: a note line, the header (first cell "*"), then one "*" row per record."""
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["# " + note])
    writer.writerow(["*"] + columns)
    for row in rows:
        writer.writerow(["*"] + [fmt(row.get(c, "")) for c in columns])
    with open(os.path.join(ROOT, name + ".csv"), "w", encoding="utf-8", newline="") as f:
        f.write(out.getvalue())


def fmt(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        text = ("%.4f" % value).rstrip("0").rstrip(".")
        return text if text else "0"
    return str(value)


# --------------------------------------------------------------------------------------------------
# Coins and items. Ids 1001..1031; 1005 the basic coin, 1015 the XP coin, 1031 unlocked from level 7.
ITEMS = [
    ("1001", "Giant Coin", "Giant Coin", "Giant Coins", "bx_giantCoin", 5, 6, 2, 0, 1.0),
    ("1002", "Giant Coin Shower", "Giant Coin Shower Coin", "Giant Coin Shower Coins", "1002", 5, 10, 1, 0, 1.0),
    ("1003", "Wall Coin", "Wall Coin", "Wall Coins", "bx_coinWalls", 3, 5, 1, 0, 4.0),
    ("1004", "Reward Giant Coin", "Reward Giant Coin", "Reward Giant Coins", "bx_giantCoin", 5, 4, 2, 0, 0.0),
    ("1005", "Gold Coin", "Coin", "Coins", "bx_coin", 1, 1, 1, 0, 100.0),
    ("1006", "Jackpot Coin", "Jackpot Coin", "Jackpot Coins", "bx_bonus", 10, 10, 2, 0, 1.0),
    ("1007", "Mega Push Coin", "Mega Push Coin", "Mega Push Coins", "1007", 5, 20, 1, 0, 0.5),
    ("1008", "Cash Coin", "Cash Coin", "Cash Coins", "bx_cash", 2, 0, 1, 1, 2.0),
    ("1009", "Shower Coin", "Shower Coin", "Shower Coins", "bx_shower", 3, 5, 1, 0, 4.0),
    ("1010", "Silver Coin", "Silver Coin", "Silver Coins", "bx_coin", 2, 1, 1, 0, 10.0),
    ("1011", "Silver Burst Coin", "Silver Burst Coin", "Silver Burst Coins", "1011", 3, 5, 1, 0, 6.0),
    ("1012", "Speed Coin", "Speed Coin", "Speed Coins", "1012", 3, 10, 1, 0, 0.5),
    ("1013", "Red Coin", "Red Coin", "Red Coins", "1013", 3, 10, 1, 0, 5.0),
    ("1014", "Giant Skill Coin", "Giant Skill Coin", "Giant Skill Coins", "bx_giantCoin", 3, 5, 1, 0, 4.0),
    ("1015", "XP Coin", "XP Coin", "XP Coins", "bx_level", 50, 1, 1, 0, 9.0),
    ("1016", "Gift Coin", "Gift Coin", "Gift Coins", "1016", 3, 10, 1, 0, 3.0),
    ("1017", "Coin Tower", "Coin Tower Coin", "Coin Tower Coins", "1017", 5, 10, 1, 0, 0.5),
    ("1018", "Blue Coin", "Blue Coin", "Blue Coins", "1018", 3, 10, 1, 0, 5.0),
    ("1019", "Dollar Coin", "Dollar Coin", "Dollar Coins", "1019", 3, 25, 1, 0, 2.0),
    ("1020", "Quest Coin", "Quest Coin", "Quest Coins", "1020", 3, 10, 1, 0, 2.0),
    ("1021", "Wheel Coin", "Wheel Coin", "Wheel Coins", "1021", 3, 10, 1, 0, 1.0),
    ("1022", "Ghost Coin", "Ghost Coin", "Ghost Coins", "1022", 3, 10, 1, 0, 1.0),
    ("1023", "Moon Coin", "Moon Coin", "Moon Coins", "1023", 3, 10, 1, 0, 1.0),
    ("1024", "Chip Stack Coin", "Chip Stack Coin", "Chip Stack Coins", "1024", 3, 15, 1, 0, 1.0),
    ("1025", "Scratch Coin", "Scratch Coin", "Scratch Coins", "1025", 3, 10, 1, 0, 1.0),
    ("1026", "Bonus Time Coin", "Bonus Time Coin", "Bonus Time Coins", "1026", 3, 10, 1, 0, 0.5),
    ("1027", "More Keys Coin", "More Keys Coin", "More Keys Coins", "1027", 3, 10, 1, 0, 0.5),
    ("1028", "Rare Key Coin", "Rare Key Coin", "Rare Key Coins", "1028", 3, 10, 1, 0, 0.5),
    ("1029", "Shake Coin", "Shake Coin", "Shake Coins", "1029", 3, 10, 1, 0, 0.5),
    ("1030", "Frost Coin", "Frost Coin", "Frost Coins", "1030", 3, 10, 1, 0, 1.0),
    ("1031", "Slot Coin", "Slot Coin", "Slot Coins", "slot_7_icon", 3, 10, 1, 0, 1.0),
]


def items():
    rows = []
    for (i, name, single, plural, icon, xp, primary, shake, premium, weight) in ITEMS:
        rows.append(dict(id=i, name=name, name_singular=single, name_plural=plural, icon=icon, rwd_xp=xp,
                         rwd_primary=primary, rwd_shake_points=shake, rwd_spins=0, rwd_slots=0,
                         rwd_premium=premium, weight=weight))
    write("ItemData", ["id", "name", "name_singular", "name_plural", "icon", "rwd_xp", "rwd_primary",
                       "rwd_shake_points", "rwd_spins", "rwd_slots", "rwd_premium", "weight"], rows,
          "Coins and items on the field; 1005 is the basic coin, 1015 the XP coin")


# --------------------------------------------------------------------------------------------------
# Prize lines: one per save word; four prizes each (common to super rare). Upgrade type per line.
LINES = [  # (id, save_key, upgrade type, unlock level, legacy prize id of the line or None)
    ("Camera", 1, "ShakePower", 1, "2058"),
    ("Car", 2, "MegaCoinHitPower", 1, "2025"),
    ("Ring", 3, "SpecialCoinAppearFrequency", 2, "2016"),
    ("Gyro", 4, "SpecialCoinExtraCoin", 3, "2031"),
    ("Pinata", 5, "CoinShowerExtraCoin", 4, "2047"),
    ("Lipstick", 6, "SpecialCoinExtraXP", 5, "2019"),
    ("Dagger", 7, "CoinDouble", 6, "2013"),
    ("Plane", 8, "CoinWallsTimeLimit", 8, "2035"),
    ("Lighter", 9, "PrizeAppearFrequency", 10, "2054"),
    ("Guitar", 10, "PlowMaxDistance", 12, "2039"),
    ("Hat", 11, "SilverBurst", 14, "2043"),
    ("Marmot", 12, "CoinsTurnIntoSilverCoins", 16, "2051"),
    ("Headphone", 13, "PrizesGiveMoreXP", 20, None),
    ("Skateboard", 14, "XPCoinExtraXP", 25, None),
    ("BoxingGloves", 15, "GiantCoinExtraPrize", 30, None),
    ("Cellphone", 16, "CoinRegenLimit", 35, None),
    ("Switch", 17, "BuffCountLimit", 40, None),
]
RARITIES = ["Common", "Uncommon", "Rare", "SuperRare"]
FINISHES = ["bronze", "silver", "gold", "diamond"]
TIER_COSTS = [10, 20, 40, 80]
# Coins a prize pays, by rarity. A prize is worth its place in its line (tiers, upgrades), its XP and its
# shake points; with a prize every third spawn of the special cycle (some 80 an hour), larger payouts
# doubled what the machine returns (docs/architecture/machine-content.md, "Prizes").
PRIZE_COINS = [0, 1, 2, 4]
TIER_COUNTS = ["1;1;1;1", "3;3;2;1", "6;5;4;2", "10;8;6;4"]


def prize_ids():
    """Four ids per line; the legacy id of a line is its last prize, the others are the free ids nearest."""
    taken = {legacy for (_, _, _, _, legacy) in LINES if legacy}
    pool = [str(n) for n in range(2001, 2101) if str(n) not in taken]
    result = {}
    for (line, _, _, _, legacy) in LINES:
        ids = []
        if legacy:
            below = [p for p in pool if int(p) < int(legacy)]
            ids = below[-3:] if len(below) >= 3 else below
            for p in ids:
                pool.remove(p)
            while len(ids) < 3:
                ids.append(pool.pop(0))
            ids = sorted(ids, key=int) + [legacy]
        else:
            ids = [pool.pop(0) for _ in range(4)]
        result[line] = ids
    return result


PRIZES = prize_ids()


def prizes_and_collections():
    prize_rows, line_rows = [], []
    for (line, save_key, upgrade, unlock, _) in LINES:
        for k, pid in enumerate(PRIZES[line]):
            word = line[0] + "".join(" " + c if c.isupper() else c for c in line[1:])
            prize_rows.append(dict(id=pid, name="prize_%s_%s" % (line.lower(), FINISHES[k]),
                                   name_singular="%s %s" % (FINISHES[k].capitalize(), word),
                                   rwd_xp=5 * (k + 1), rwd_primary=PRIZE_COINS[k], rwd_shake_points=k + 1,
                                   rarity=RARITIES[k]))
        line_rows.append(dict(id=line, save_key=save_key, upgrade_type=upgrade, unlock_level=unlock,
                              spawn_premium_cost=5 + unlock // 5, video_offer_allowed=unlock <= 20,
                              upgrade_cost=";".join(str(c) for c in TIER_COSTS),
                              require_prize_counts="|".join(TIER_COUNTS)))
    prize_rows.sort(key=lambda r: int(r["id"]))
    write("PrizeData", ["id", "name", "name_singular", "rwd_xp", "rwd_primary", "rwd_shake_points", "rarity"],
          prize_rows, "Prizes; a prize's name holds its line id in lower case")
    write("CollectionData", ["id", "save_key", "upgrade_type", "unlock_level", "spawn_premium_cost",
                             "video_offer_allowed", "upgrade_cost", "require_prize_counts"], line_rows,
          "Prize lines: tiers are cost;cost;... and counts a;b;c;d|... (totals per tier)")


# --------------------------------------------------------------------------------------------------
# Upgrade values: level 0 first; prize-line types have one value per tier, the others one value.
UPGRADES = [  # (type, cost type, values, display values, description)
    ("CoinDouble", "Prize", [0, 1, 2, 3, 4], None, "Coins give more and cost more to drop"),
    ("PrizesGiveMoreXP", "Prize", [0, 5, 10, 15, 20], None, "Prizes give more coins and XP"),
    ("SpecialCoinExtraXP", "Prize", [0, 2, 4, 6, 8], None, "Special coins give more XP"),
    ("XPCoinExtraXP", "Prize", [10, 15, 20, 30, 40], None, "XP coins give more XP"),
    ("DailyQuestExtraCoin", "None", [10], None, "Extra coins for every daily quest chest"),
    ("CoinsTurnIntoSilverCoins", "Prize", [0.01, 0.03, 0.05, 0.07, 0.1], [1, 3, 5, 7, 10],
     "Chance that a landing coin turns silver (%)"),
    # A closed batch of coins adds 11 to 81 bonus points (65 from five coins, 81 from six on), and coins
    # fall over the edge in batches of five and more most of the time: below 65 every batch asked for a
    # special spawn (some 270 an hour, a prize every third) and the Ring line's tiers changed nothing.
    # 240 asks for one about every third batch (docs/architecture/machine-content.md, "Economy and pacing").
    ("SpecialCoinAppearFrequency", "Prize", [240, 210, 180, 150, 120], None, "Bonus points for a special coin"),
    ("MegaCoinHitPower", "Prize", [1, 1.5, 2, 2.5, 3], None, "Giant coin quake power"),
    ("GiantCoinExtraPrize", "Prize", [0.1, 0.2, 0.3, 0.4, 0.5], [10, 20, 30, 40, 50],
     "Chance of a prize from a giant coin (%)"),
    ("CoinShowerExtraCoin", "Prize", [20, 25, 30, 35, 40], None, "Coins in a coin shower"),
    ("CoinWallsTimeLimit", "Prize", [30, 40, 50, 60, 75], None, "Seconds the coin walls stay up"),
    ("ShakePower", "Prize", [1, 1.2, 1.4, 1.6, 1.8], None, "Shake power"),
    ("OfflineCoinsRegenRate", "None", [60], None, "Seconds per coin regenerated while away"),
    ("OnlineCoinsRegenRate", "None", [30], None, "Seconds per coin regenerated while playing"),
    ("CoinRegenLimit", "Prize", [40, 45, 50, 55, 60], None, "Coins regenerated up to"),
    ("PremiumCoinAppearMoreOften", "None", [60], None, "Special coins between two cash coins"),
    ("MysteryBoxAppearMoreOften", "None", [150], None, "Coins collected for a mystery box"),
    ("PrizeCountOnField", "None", [3], None, "Prizes on the field at once"),
    ("SpecialCoinOnFieldExtra", "None", [1], None, "Extra special coins allowed on the field"),
    ("SpecialCoinExtraCoin", "Prize", [0, 0.5, 1, 1.5, 2], None, "Extra coins of special coins"),
    ("SilverBurst", "Prize", [5, 6, 7, 8, 10], None, "Silver coins of a silver burst"),
    ("BuffCountLimit", "Prize", [1, 2, 3, 4, 5], None, "Boosts active at once"),
    ("PlowMaxDistance", "Prize", [0, 0.05, 0.1, 0.15, 0.2], None, "Extra plow reach"),
    ("PrizeAppearFrequency", "Prize", [1, 1.1, 1.2, 1.3, 1.4], None, "Prize frequency"),
]


def upgrades():
    rows = []
    for n, (type_name, cost, values, shown, text) in enumerate(UPGRADES, start=1):
        shown = shown or values
        rows.append(dict(id=n, type=type_name, cost_type=cost, amount=";".join(fmt(float(v)) for v in values),
                         display_amount=";".join(fmt(float(v)) for v in shown),
                         upgrade_desc=text + ": {0}", final_desc=text + " at its best", description=text))
    write("UpgradeData", ["id", "type", "cost_type", "amount", "display_amount", "upgrade_desc", "final_desc",
                          "description"], rows, "Upgrade values by upgrade level (level 0 first)")


# --------------------------------------------------------------------------------------------------
# Chests and their reward rows. Every group below is built so that its chest fills its count at
# every level 1..TOP and VIP level 0..7.
CHESTS = []          # ChestData rows
REWARDS = []         # ChestRewardData rows
_reward_counter = [0]


def chest(cid, group, num, template, dash=0):
    CHESTS.append(dict(id=cid, rewards_group_id=group, num_rewards=num, display_template_id=template,
                       dash_point_amount=dash))


def reward(group, rtype, rid, lo, hi, weight=10.0, level=(1, TOP), vip=(1, VIP_TOP), guarantee=False,
           children=""):
    _reward_counter[0] += 1
    REWARDS.append(dict(id="R%04d" % _reward_counter[0], rewards_group_id=group, weight=float(weight),
                        reward_type=rtype, reward_id=rid, min_spawn_num=lo, max_spawn_num=hi,
                        level_min=level[0], level_max=level[1], vip_min=vip[0], vip_max=vip[1],
                        guarantee=guarantee, children_reward_group=children))


LEVEL_BANDS = [  # (level_min, parameter_a, parameter_b, gold, cash, vip points, coin id, coin count)
    # The pace (docs/architecture/machine-content.md, "Levels"): a person collects about 60 XP a minute
    # (one per coin over the edge; levels 4 to 14 count at most 4 per coin). Levels 1 to 3 need 15, 40 and
    # 80 XP, so the first level-ups and their coins come while the starting wallet lasts; level 4 needs
    # 230 (level 5 after some 5 to 7 minutes); levels 5 to 10 grow by 70 a level (level 10 after some 35
    # to 40 minutes); later bands grow by 80 to 280 a level. The first four level-ups pay the most coins
    # (260 and 37 coins of chests within five minutes): a wallet that starts the hour with that much
    # rides out the swings of a machine that later returns about what it takes. The chests bring the machine's big
    # moments: a giant coin at level 6 and the tower coin at level 9 or 10 (the tower opens at level 9).
    (1, 1.0, 15, 50, 1, 1, "1005", 10), (2, 1.0, 25, 60, 1, 1, "1005", 12), (3, 1.0, 40, 70, 1, 1, "1005", 15),
    (4, 1.0, 150, 80, 1, 1, "1010", 3), (5, 1.0, 70, 30, 2, 2, "1005", 10), (6, 1.0, 70, 35, 2, 2, "1001", 1),
    (8, 1.0, 70, 40, 2, 2, "1005", 12), (10, 1.0, 70, 45, 3, 3, "1017", 1), (12, 1.0, 80, 50, 3, 3, "1031", 3),
    (15, 1.0, 90, 70, 3, 3, "1001", 1), (20, 1.0, 100, 70, 4, 4, "1005", 20), (25, 1.0, 110, 80, 4, 4, "1001", 1),
    (30, 1.0, 120, 100, 5, 5, "1010", 8), (40, 1.0, 140, 120, 5, 5, "1001", 2), (50, 1.0, 160, 140, 6, 6, "1005", 30),
    (60, 1.0, 180, 160, 6, 6, "1001", 2), (70, 1.0, 200, 180, 7, 7, "1010", 12), (80, 1.0, 220, 200, 8, 8, "1001", 2),
    (90, 1.0, 240, 220, 9, 9, "1005", 40), (99, 1.0, 260, 250, 10, 10, "1001", 3),
    (TOP, 1.0, 280, 280, 10, 10, "1001", 3),
]


def levels():
    rows = []
    for n, (level_min, a, b, gold, cash, vip_points, coin, count) in enumerate(LEVEL_BANDS, start=1):
        chest_id = "level_%02d" % n
        chest(chest_id, "g_" + chest_id, 1, 1)
        reward("g_" + chest_id, "Coin", coin, count, count, level=(level_min, TOP), guarantee=True)
        row = dict(id=n, level_min=level_min, reward_gold=gold, reward_cash=cash, reward_vippoint=vip_points,
                   reward_chest=chest_id, parameter_a=float(a), parameter_b=float(b), pig_gold=200 + 40 * n)
        for v in range(1, 8):  # extras at VIP levels 0..6; VIP 7 has none
            row["v%d_gold" % v] = (v - 1) * gold // 10
            row["v%d_cash" % v] = (v - 1) // 3
        rows.append(row)
    write("LevelData", ["id", "level_min", "reward_gold", "reward_cash", "reward_vippoint", "reward_chest",
                        "parameter_a", "parameter_b"] + ["v%d_gold" % v for v in range(1, 8)] +
          ["v%d_cash" % v for v in range(1, 8)] + ["pig_gold"], rows,
          "Level bands: a row applies up to its level_min; XP requirement = ceil(a x previous + b)")


def prize_child_group():
    """Every prize, drawable from its line's unlock level: the child group of 'any prize' rewards."""
    for (line, _, _, unlock, _) in LINES:
        for k, pid in enumerate(PRIZES[line]):
            reward("any_prize", "Prize", pid, 1, 1, weight=[40, 25, 10, 3][k], level=(unlock, TOP))


def general_rewards(group, scale, with_prize=True, with_skills=True):
    """A mixed group: coins and cash always, skills and giant coins, a prize from its child group."""
    reward(group, "PlayerResource", "PrimaryCurrency", 20 * scale, 40 * scale, weight=30)
    reward(group, "PlayerResource", "PremiumCurrency", scale, 2 * scale, weight=10)
    reward(group, "PlayerResource", "XP", 10 * scale, 20 * scale, weight=15)
    if with_skills:
        reward(group, "PlayerResource", "RaiseWallCount", 1, scale, weight=10)
        reward(group, "PlayerResource", "CoinShowerCount", 1, scale, weight=10)
        reward(group, "PlayerResource", "DropGiantCount", 1, scale, weight=10)
    reward(group, "Coin", "1001", 1, 1, weight=8)
    reward(group, "Coin", "1010", 2, 2 + scale, weight=8)
    reward(group, "Coin", "1031", 1, 2, weight=5, level=(7, TOP))
    reward(group, "PlayerResource", "SlotMachineSpins", 1, scale, weight=6, level=(6, TOP))
    if with_prize:
        first_prize = PRIZES[LINES[0][0]][0]
        reward(group, "Prize", first_prize, 1, 1, weight=12, children="any_prize")
    # The highest VIP levels find a richer coin row.
    reward(group, "PlayerResource", "PrimaryCurrency", 60 * scale, 80 * scale, weight=10, vip=(5, VIP_TOP))


def quest_and_dash_chests():
    chest("quest_small", "g_quest_small", 2, 2, dash=10)
    general_rewards("g_quest_small", 1)
    chest("quest_big", "g_quest_big", 3, 3, dash=15)
    general_rewards("g_quest_big", 2)
    chest("quest_advance", "g_quest_advance", 3, 4, dash=20)
    general_rewards("g_quest_advance", 3)
    chest("dash_1", "g_dash_1", 3, 5)
    general_rewards("g_dash_1", 3)
    chest("dash_2", "g_dash_2", 4, 6)
    general_rewards("g_dash_2", 5)
    reward("g_dash_2", "PlayerResource", "PremiumCurrency", 10, 10, guarantee=True)
    # Mystery box "2": one weighted row; badge stars "99" for both badge-star stages.
    chest("2", "g_mystery_box", 1, 7)
    general_rewards("g_mystery_box", 1)
    chest("99", "g_badge_stars", 3, 8)
    general_rewards("g_badge_stars", 4)
    reward("g_badge_stars", "PlayerResource", "BadgeStars", 1, 1, guarantee=True)


# --------------------------------------------------------------------------------------------------
THEMES = [("Egypt", 21, 5), ("Horse", 22, 8), ("Farm", 23, 11), ("Roadster", 24, 14), ("Hero", 25, 18),
          ("Aquarium", 26, 22), ("Cowboy", 27, 26), ("Gang", 28, 30), ("Pirate", 29, 35), ("WeirdScience", 30, 40)]


def badges():
    badge_rows, theme_rows = [], []
    for (name, value, unlock) in THEMES:
        ids = ["%d%03d" % (value, k) for k in range(1, 10)]
        for k, bid in enumerate(ids):
            star = 1 + k // 3
            badge_rows.append(dict(id=bid, name="%s piece %d" % (name, k + 1), rwd_xp=10 * star,
                                   rwd_primary=20 * star, rwd_shake_points=star, star=star,
                                   level="%d;%d;%d" % (unlock, unlock + 10, unlock + 30),
                                   weight="%d;%d;%d" % (30 - 5 * star, 25 - 3 * star, 20)))
        chest_id = "badge_" + name
        chest(chest_id, "g_" + chest_id, 2, 9)
        general_rewards("g_" + chest_id, 4)
        reward("g_" + chest_id, "PlayerResource", "BadgeStars", 1, 3, guarantee=True)
        # One more piece of the same board as a possible extra.
        reward("g_" + chest_id, "Badge", ids[0], 1, 1, weight=5, level=(unlock, TOP))
        theme_rows.append(dict(id=name, description=name.lower(), badge_id=";".join(ids), unlock_level=unlock,
                               chest_id=chest_id))
    write("BadgeData", ["id", "name", "rwd_xp", "rwd_primary", "rwd_shake_points", "star", "level", "weight"],
          badge_rows, "Badge pieces: spawn weight per level threshold")
    write("BadgeThemeData", ["id", "description", "badge_id", "unlock_level", "chest_id"], theme_rows,
          "Badge boards: nine pieces each")
    write("BadgeTimerData", ["id", "timer", "cash_price"],
          [dict(id="t%d" % n, timer=float(t), cash_price=p)
           for n, (t, p) in enumerate([(0, 2), (15, 3), (30, 4), (60, 6), (120, 10), (240, 15)], start=1)],
          "Price of an immediate badge by minutes left on the badge timer")


# --------------------------------------------------------------------------------------------------
def vip_and_piggy():
    vip_rows = []
    thresholds = [10, 50, 150, 400, 1000, 2500, 6000, 15000]
    for level in range(8):
        vip_rows.append(dict(
            id=level + 1, vip_points=thresholds[level], name="VIP %d" % (level + 1), icon="vip_%d" % (level + 1),
            daily_bonus=[20, 30, 40, 60, 80, 100, 150, 200][level], piggy_bank=[0, 0, 1, 1, 2, 3, 4, 6][level],
            coin_packages=[1.0, 1.05, 1.1, 1.15, 1.2, 1.3, 1.4, 1.5][level],
            coin_packages_text="+%d%% coins" % [0, 5, 10, 15, 20, 30, 40, 50][level],
            upgrade_reward="x%d" % (1 + level // 2), daily_quest="+%d dash points" % (5 * level),
            wheel_bonus="", bonus_coin=level >= 2, bonus_coin_text="Included" if level >= 2 else "Not included",
            megapush_coin=level >= 4, megapush_coin_text="Included" if level >= 4 else "Not included",
            speed_express=0))
    write("VIPData", ["id", "vip_points", "name", "icon", "daily_bonus", "piggy_bank", "coin_packages",
                      "coin_packages_text", "upgrade_reward", "daily_quest", "wheel_bonus", "bonus_coin",
                      "bonus_coin_text", "megapush_coin", "megapush_coin_text", "speed_express"], vip_rows,
          "VIP levels 0 to 7 in order; vip_points are needed to leave the level")
    pig_rows = []
    prices = ["1.99", "4.99", "9.99", "19.99", "49.99", "99.99"]
    for n in range(6):
        chest_id = "pig_%d" % (n + 1)
        chest(chest_id, "g_" + chest_id, 2, 10)
        reward("g_" + chest_id, "PlayerResource", "VIPPoints", 10 * (n + 1), 10 * (n + 1), guarantee=True)
        reward("g_" + chest_id, "PlayerResource", "DropGiantCount", n + 1, n + 1, guarantee=True)
        pig_rows.append(dict(id=str(n + 1), dollor_price=prices[n], product_id="pig_" + prices[n].replace(".", ""),
                             chest_id=chest_id, gold=[1.0, 2.0, 0, 0, 0, 0][n],
                             cash=[0, 0, 60, 150, 400, 1000][n]))
    write("PigData", ["id", "dollor_price", "product_id", "chest_id", "gold", "cash"], pig_rows,
          "Piggy banks by level; the first two hold coins, the others premium currency")


def shop():
    rows = []
    prices = ["1.99", "4.99", "9.99", "19.99", "49.99", "99.99"]
    cash = [20, 55, 120, 260, 700, 1500]
    for n in range(6):
        chest_id = "shop_cash_%d" % (n + 1)
        chest(chest_id, "g_" + chest_id, 2, 11)
        reward("g_" + chest_id, "PlayerResource", "PremiumCurrency", cash[n], cash[n], guarantee=True)
        reward("g_" + chest_id, "PlayerResource", "VIPPoints", int(float(prices[n]) * 10),
               int(float(prices[n]) * 10), guarantee=True)
        rows.append(dict(id="cash_%d" % (n + 1), type="Cash", dollor_price=float(prices[n]),
                         product_id="cash_" + prices[n].replace(".", ""), cash_price=0, reset_cycle=0,
                         ad_free=n >= 2, chest_id=chest_id, level_min=1, level_max=TOP, vip_min=1, vip_max=VIP_TOP))
    for n, (price, coins) in enumerate([(10, 250), (50, 1500), (200, 7500), (500, 20000)]):
        chest_id = "shop_coin_%d" % (n + 1)
        chest(chest_id, "g_" + chest_id, 1, 12)
        reward("g_" + chest_id, "PlayerResource", "PrimaryCurrency", coins, coins, guarantee=True)
        rows.append(dict(id="coin_%d" % (n + 1), type="Coin", dollor_price=0.0, product_id="", cash_price=price,
                         reset_cycle=0, ad_free=False, chest_id=chest_id, level_min=1, level_max=TOP, vip_min=1,
                         vip_max=VIP_TOP))
    write("ShopData", ["id", "type", "dollor_price", "product_id", "cash_price", "reset_cycle", "ad_free",
                       "chest_id", "level_min", "level_max", "vip_min", "vip_max"], rows,
          "Shop rows; cash rows sorted by id bill cash_199 ... cash_9999 in this order")


# --------------------------------------------------------------------------------------------------
QUEST_GROUPS = [  # group -> rows (type, description, targets per band, advance chance)
    [("LogInGame", "Log in to the game", (1, 1, 1), 0)],
    [("CollectCoins", "Collect {0} coins", (50, 150, 400), 30)],
    [("DropCoins", "Drop {0} coins", (40, 120, 300), 30)],
    [("CollectPrizes", "Collect {0} prizes", (2, 4, 8), 25), ("LevelUp", "Level up {0} times", (1, 2, 2), 25)],
    [("Shake", "Shake the machine {0} times", (2, 4, 6), 25), ("ShakeAtFullPower", "Shake at full power {0} times", (1, 2, 3), 20)],
    [("UseBoosts", "Use {0} boosts", (1, 3, 5), 25), ("UseCoinWallBoosts", "Raise the coin walls {0} times", (1, 2, 3), 20)],
    [("GameDuration", "Play for {0} minutes", (5, 10, 20), 30)],
    [("WatchVideos", "Watch {0} videos", (1, 2, 3), 20), ("GetCoinAttack", "Get {0} coin attacks", (2, 4, 8), 25)],
    [("CollectMysteryBoxes", "Collect {0} mystery boxes", (1, 2, 3), 20), ("UseCoinShowerBoosts", "Use {0} coin showers", (1, 2, 3), 20)],
    [("UseGiantCoinBoosts", "Drop {0} giant coins", (1, 2, 3), 20), ("SpinSlot", "Spin the slot machine {0} times", (2, 4, 6), 25),
     ("CollectRarePrize", "Collect {0} rare prizes", (1, 2, 3), 20), ("UseCash", "Spend {0} cash", (10, 20, 40), 20)],
]
QUEST_BANDS = [(1, 9), (10, 29), (30, TOP)]


def quests():
    rows = []
    for group, entries in enumerate(QUEST_GROUPS, start=1):
        for e, (qtype, text, targets, advance) in enumerate(entries):
            for b, (lo, hi) in enumerate(QUEST_BANDS):
                if qtype == "SpinSlot" and lo < 6:
                    lo = 6  # the slot machine opens at level 6
                if qtype in ("CollectRarePrize", "UseCash") and b == 0:
                    continue
                weights = [10.0 + e * (2.0 if v >= 4 else 0.0) for v in range(8)]
                row = dict(id="q%02d%d%d" % (group, e + 1, b + 1), quest_type=qtype, group_id=group,
                           description=text.replace("{0}", str(targets[b])), target=targets[b],
                           unlock_level_min=lo, unlock_level_max=hi, chest_id="quest_small" if b == 0 else "quest_big",
                           advance_quest_probability=float(advance),
                           advance_quest_target=targets[b] * 2 if advance else 0,
                           advance_quest_chest_id="quest_advance" if advance else "")
                for v in range(8):
                    row["v%d" % v] = weights[v]
                rows.append(row)
    write("QuestData", ["id", "quest_type", "group_id", "description", "target", "unlock_level_min",
                        "unlock_level_max", "chest_id", "advance_quest_probability", "advance_quest_target",
                        "advance_quest_chest_id"] + ["v%d" % v for v in range(8)], rows,
          "Daily quests: one row of each of the ten groups is drawn per day, weighted by VIP level (v0..v7)")
    write("DashPointData", ["id", "target_1", "chest_id_1", "target_2", "chest_id_2"],
          [dict(id=d + 1, target_1=t1, chest_id_1="dash_1", target_2=t2, chest_id_2="dash_2")
           for d, (t1, t2) in enumerate([(40, 100), (45, 110), (50, 115), (55, 120), (60, 125), (60, 130), (70, 140)])],
          "Dash-point track: one row per day counter 0 to 6")


# --------------------------------------------------------------------------------------------------
def small_tables():
    write("PlayerResourcesData", ["id", "name_singular", "name_plural"], [
        dict(id=n, name_singular=s, name_plural=p) for (n, s, p) in [
            ("DashPoint", "Dash Point", "Dash Points"), ("PrimaryCurrency", "Coin", "Coins"),
            ("PremiumCurrency", "Cash", "Cash"), ("XP", "XP", "XP"), ("RaiseWallCount", "Coin Wall", "Coin Walls"),
            ("CoinShowerCount", "Coin Shower", "Coin Showers"), ("DropGiantCount", "Giant Coin", "Giant Coins"),
            ("SpinWheelSpins", "Wheel Spin", "Wheel Spins"), ("VIPPoints", "VIP Point", "VIP Points"),
            ("UpgradePoint", "Upgrade Point", "Upgrade Points"), ("SlotMachineSpins", "Slot Spin", "Slot Spins"),
            ("BadgeStars", "Badge Star", "Badge Stars"), ("CraftingItemCommon", "Common Key", "Common Keys"),
            ("CraftingItemUncommon", "Uncommon Key", "Uncommon Keys"), ("CraftingItemRare", "Rare Key", "Rare Keys"),
            ("CraftingItemSuperRare", "Super Rare Key", "Super Rare Keys"),
            ("ScratchOffTokens", "Scratch Ticket", "Scratch Tickets"), ("LotteryTokens", "Lottery Ticket", "Lottery Tickets"),
            ("SpinWheelPrizes", "Wheel Prize", "Wheel Prizes"), ("QuestTokens", "Quest Token", "Quest Tokens"),
            ("SeasonalPoints", "Seasonal Point", "Seasonal Points"),
            ("CraftingItemSpecialEvent", "Event Key", "Event Keys")]],
        "Display names of the wallet's resources")
    write("BoostData", ["id", "display_name", "info", "rarity", "cost", "duration", "display_duration"], [
        dict(id="2001", display_name="More Keys", info="More keys drop for a while", rarity="Uncommon", cost=20,
             duration=900.0, display_duration="15 min"),
        dict(id="2002", display_name="Offline Coins", info="Coins regenerate faster while away", rarity="Common",
             cost=15, duration=3600.0, display_duration="1 h"),
        dict(id="2003", display_name="Double Shake", info="Shake points count double", rarity="Common", cost=10,
             duration=600.0, display_duration="10 min"),
        dict(id="2004", display_name="Rare Keys", info="Rare keys drop more often", rarity="Rare", cost=30,
             duration=900.0, display_duration="15 min"),
        dict(id="2005", display_name="Bonus Time", info="Special coins and silver coins come twice as often",
             rarity="SuperRare", cost=40, duration=300.0, display_duration="5 min"),
        dict(id="1001", display_name="Giant Coin Shower", info="A shower of giant coins", rarity="Rare", cost=25,
             duration=0.0, display_duration=""),
        dict(id="1002", display_name="Jackpot", info="A jackpot of coins", rarity="SuperRare", cost=40,
             duration=0.0, display_duration=""),
        dict(id="1003", display_name="Mega Push", info="The plow pushes twice as far with a coin wave",
             rarity="Rare", cost=25, duration=0.0, display_duration=""),
        dict(id="1004", display_name="Speed Push", info="The plow runs faster for a while", rarity="Uncommon",
             cost=15, duration=30.0, display_duration="30 s")],
        "Boosts: timed 2001..2005, instant 1001..1004")
    bonus = ["CoinShower", "CoinShower_Video", "CoinWall", "CoinWall_Video", "DailyQuests", "FreeCoins_Video",
             "FreePremiumCurrency_Video", "GiantCoin", "GiantCoin_Video", "PrizeBox_Cash", "PrizeBox_Video",
             "PrizelineUnlocked", "SeasonalContentClaimPrize", "SpecialOffer", "SpinWheel", "FreeCoins_Integral",
             "FreePremiumCurrency_Integral", "FreeCoins_Shop", "Upgrade", "Piggy_Bank", "WelcomePack", "BadgeSpawn",
             "FreeKeysVideo", "FreeToysVideo"]
    write("BonusTestData", ["type", "duration", "cooldown", "priority", "value"],
          [dict(type=t, duration=15, cooldown=120 + 30 * (n % 4), priority=n % 5 + 1, value=[20, 1, 2, 3][n % 4])
           for n, t in enumerate(bonus)], "Promotion toasts: seconds shown, cooldown seconds, priority, value")
    write("IncentVideoData", ["type", "cooldown", "frequencyCap", "resetTime"], [
        dict(type=t, cooldown=c, frequencyCap=f, resetTime=r) for (t, c, f, r) in [
            ("Global", 30, 40, 24), ("SlotSpins", 60, 10, 24), ("SkillToast", 120, 6, 24), ("FreePremium", 300, 5, 24),
            ("FreePrimary", 300, 5, 24), ("PrizelineSpawn", 300, 5, 24), ("WelcomeBack", 0, 3, 24),
            ("NotEnoughCurrency", 60, 10, 24), ("MysteryBox", 60, 5, 24), ("BonusDialog", 120, 6, 24),
            ("Toast", 120, 6, 24), ("FTUE", 0, 1, 24)]],
        "Rewarded-video placements: cooldown s, frequency cap, reset hours")
    write("ToastData", ["id", "description"], [dict(id=str(n), description=d) for n, d in enumerate([
        "This skill is not unlocked yet.", "Not enough cash!", "Not enough skill points.",
        "This prize line is not unlocked yet.", "Purchase successful!", "Purchase failed, please check your network.",
        "Complete the quest first!", "No video is available right now.", "Not enough shake points!",
        "This prize is not available."], start=1)], "Toast texts by id")
    write("MachineThemeData", ["id", "unlock_level"],
          [dict(id=i, unlock_level=lv) for (i, lv) in [(1, 1), (3, 20), (2, 10), (5, 50), (4, 35)]],
          "Machine themes and their unlock levels (sorted by unlock level when loaded)")
    for name, free_scale in (("DetainmentData", 1), ("DetainmentDataB", 2)):
        rows = []
        n = 0
        for dtype in ("NotEnoughCoin", "Exit"):
            for level, video, free in [(10, 30, 10), (30, 60, 20), (60, 100, 30), (TOP, 150, 40)]:
                n += 1
                rows.append(dict(id=n, type=dtype, level=level, video_reward=video, free_reward=free * free_scale))
        write(name, ["id", "type", "level", "video_reward", "free_reward"], rows,
              "Coin offers of the out-of-coins and exit dialogs; a row applies up to its level")
    slots = [  # (symbols, type, reward id, value, weight, times, fx)
        ("coin;coin;coin", "PlayerResource", "PrimaryCurrency", 100, 20, 0, "LargeAmountCoin"),
        ("coin;coin;none", "PlayerResource", "PrimaryCurrency", 40, 60, 0, "MediumAmountCoin"),
        ("coin;none;none", "PlayerResource", "PrimaryCurrency", 15, 120, 0, "SmallAmountCoin"),
        ("cash;cash;cash", "PlayerResource", "PremiumCurrency", 10, 8, 0, "LargeAmountCash"),
        ("cash;cash;none", "PlayerResource", "PremiumCurrency", 2, 30, 0, "SmallAmountCash"),
        ("slot;slot;slot", "PlayerResource", "SlotMachineSpins", 2, 25, 0, "DisplaySpecialCoin"),
        ("guard;guard;guard", "PlayerResource", "RaiseWallCount", 1, 25, 0, "DisplaySpecialCoin"),
        ("huge;huge;huge", "PlayerResource", "DropGiantCount", 1, 25, 0, "DisplaySpecialCoin"),
        ("blast;blast;blast", "PlayerResource", "CoinShowerCount", 1, 25, 0, "DisplaySpecialCoin"),
        ("jackpot;jackpot;jackpot", "Coin", "1006", 1, 5, 5, "DisplaySpecialCoin"),
    ]
    write("SlotResultData", ["id", "group", "reward_type", "reward_id", "reward_value", "weight", "rare", "times",
                             "reward_fx_type"],
          [dict(id=n, group=g, reward_type=t, reward_id=r, reward_value=v, weight=w, rare=0, times=tm,
                reward_fx_type=fx) for n, (g, t, r, v, w, tm, fx) in enumerate(slots, start=1)],
          "Slot results drawn by weight; times = spins made before the row can come up")


def main():
    os.makedirs(ROOT, exist_ok=True)
    items()
    prizes_and_collections()
    upgrades()
    prize_child_group()
    levels()
    quest_and_dash_chests()
    badges()
    vip_and_piggy()
    shop()
    quests()
    small_tables()
    write("ChestData", ["id", "rewards_group_id", "num_rewards", "display_template_id", "dash_point_amount"],
          CHESTS, "Chests: the reward group rolled and the number of rewards")
    write("ChestRewardData", ["id", "rewards_group_id", "weight", "reward_type", "reward_id", "min_spawn_num",
                              "max_spawn_num", "level_min", "level_max", "vip_min", "vip_max", "guarantee",
                              "children_reward_group"], REWARDS,
          "Chest rewards; VIP windows count from 1 (stored VIP level + 1)")


if __name__ == "__main__":
    main()
