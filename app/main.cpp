// Placeholder entry point; the real one follows with the app issue.
int main() { return 0; }
