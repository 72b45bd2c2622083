// The counter's windows in the registry.
