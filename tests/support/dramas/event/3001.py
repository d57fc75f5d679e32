# An event quest, taken only outside the event's period.
globals()["3001"] = {"ID": "3001", "Type": 1, "Title": 41, "InitialRegion": 3}
