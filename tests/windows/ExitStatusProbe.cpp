// Ends with a status that no crash or Wine failure produces by accident.
int main() {
  return 3;
}
