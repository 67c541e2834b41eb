// Graph and plan model.
