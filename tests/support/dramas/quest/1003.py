# A quest the unload list names: it runs but is never filed.
globals()["1003"] = {"ID": "1003", "Title": 31}
