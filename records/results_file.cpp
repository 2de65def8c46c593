// Placeholder translation unit until the results records land.
namespace records {}
