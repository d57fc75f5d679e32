# A quest with three preface checks and two normal ones; the other entries are dropped on load.
def at_least(value, wanted):
    return value >= wanted


class Compare:
    def below(value, wanted):
        return value < wanted


globals()["1001"] = {
    "ID": "1001",
    "Title": 11,
    "Type": 0,
    "InitialRegion": 3,
    "ProviderType": 1,
    "ProviderData": 300015,
    "ProviderNPCPosition": [(10.5, 0.0, -4.25)],
    "TakerType": 1,
    "TakerData": 300016,
    "TakerNPCPosition": [(1, 2, 3)],
    "Level": 5,
    "ExclusiveSet": ["0042"],
    "PrefacePhase": {
        "CheckSet": [
            (0, 1, 0, 0, lambda level, wanted: level >= wanted, 5),
            (9, 0, 0, 0, len, 0, 1, 0, 0),
            (3, 1, 0, 0, at_least, 0),
            (0, 5, 0, 0, at_least, 1),
            (17, 1, 0, 0, Compare.below, 1000),
        ],
        "Qualify": lambda flags: all(flags),
        "Description": 12,
        "Target": 13,
    },
    "NormalPhase": {
        "CheckSet": [(5, 0, 1, 0, at_least, 300042, 10), (6, 0, 2, 0, at_least, 500, 2), (3, 0)],
        "Qualify": lambda flags: all(flags),
        "Description": 14,
        "Target": 15,
    },
    "SuccessfulPhase": {"RewardSet": [(0, 1, 5, 2), (1, 0, 100)], "Description": 16},
}
