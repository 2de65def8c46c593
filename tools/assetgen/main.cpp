// Placeholder driver until the content generator lands.
int main() { return 0; }
