"""The body scene, built from the part data: one module for the model, one per panel."""
