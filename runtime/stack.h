#pragma once
// The return stack of GOSUB and RETURN: a linked list of integer codes.
#include <cstdint>

namespace kalvera {

struct StackNode {
  std::int32_t value = 0;
  StackNode* next = nullptr;
};
using Stack = StackNode*;

// Makes the stack empty. Nodes still on it are released (they would be lost otherwise).
void StackInit(Stack& stack);
void StackPush(std::int32_t value, Stack& stack);
// The top value; an empty stack gives 0, a code that ends the program.
std::int32_t StackPop(Stack& stack);

}  // namespace kalvera
