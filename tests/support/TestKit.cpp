// Anchors the test kit library; the fixtures live beside it.
namespace testkit {
}
