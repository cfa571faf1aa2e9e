// Carries the precompiled Qt headers that every library reuses.
