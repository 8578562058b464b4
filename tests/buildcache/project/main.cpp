// Exits with 0 when a three-element vector reports size three, otherwise 1.
int main()
{
    const std::vector<int> numbers{1, 2, 3};
    return numbers.size() == 3 ? 0 : 1;
}
