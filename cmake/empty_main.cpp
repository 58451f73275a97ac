// Does nothing and exits with 0, as main may omit its return.
int main() {}
