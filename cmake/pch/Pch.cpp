// The precompiled headers need a target that builds them; this file gives it a source.
