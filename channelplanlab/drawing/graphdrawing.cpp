// Graph drawing.
