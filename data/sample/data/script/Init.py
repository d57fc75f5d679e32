# the script host's start script
