// A library folder that has no sources yet.
