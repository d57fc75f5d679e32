# event system
