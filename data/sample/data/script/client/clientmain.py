# the client's main script: nothing to set up yet
