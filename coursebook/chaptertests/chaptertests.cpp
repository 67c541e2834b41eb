// Chapter tests.
