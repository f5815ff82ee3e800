/*
 * A singly linked stack: each push allocates a new top node in front of the old one, and each pop
 * unlinks that node and deletes it.
 */
#include "runtime/stack.h"

namespace kalvera {

void StackInit(Stack& stack) {
  while (stack != nullptr) StackPop(stack);
}

void StackPush(std::int32_t value, Stack& stack) { stack = new StackNode{value, stack}; }

std::int32_t StackPop(Stack& stack) {
  if (stack == nullptr) return 0;
  StackNode* top = stack;
  const std::int32_t value = top->value;
  stack = top->next;
  delete top;
  return value;
}

}  // namespace kalvera
