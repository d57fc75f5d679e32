# Written for an older interpreter: the print statement does not compile, so the file never runs.
print "quest 1002"
globals()["1002"] = {"ID": "1002"}
