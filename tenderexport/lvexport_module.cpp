// The shared library's own object: everything it exports comes from tarnix_tenderexport, linked
// in whole. Loading and unloading need no work of their own.
