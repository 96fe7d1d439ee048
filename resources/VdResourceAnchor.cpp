// The resource library's own object; the resources themselves are compiled
// in by qt_add_resources.
namespace vd_resources { int anchor = 0; }
