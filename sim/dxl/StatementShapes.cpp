// The statements of the scripts' commonest shapes get nodes that know their expression's type,
// so that a run calls its work directly instead of through one more dispatch: in the export's
// loop over an object's attributes nearly every statement is an assignment, a call or an if.
#include "sim/dxl/Operators.h"

namespace torvik::sim::dxl {

namespace {

template <typename Node, typename... Others>
StmtPtr ExpressionStatement(ExprPtr expr) {
    if (auto node = TakeAs<Node>(expr)) return std::make_unique<ExprStmtOf<Node>>(std::move(node));
    if constexpr (sizeof...(Others) > 0)
        return ExpressionStatement<Others...>(std::move(expr));
    else
        return std::make_unique<ExprStmt>(std::move(expr));
}

template <typename Condition, typename... Others>
StmtPtr IfStatement(int line, ExprPtr condition, StmtPtr thenBranch, StmtPtr elseBranch) {
    if (auto node = TakeAs<Condition>(condition))
        return std::make_unique<IfOf<Condition>>(line, std::move(node), std::move(thenBranch), std::move(elseBranch));
    if constexpr (sizeof...(Others) > 0)
        return IfStatement<Others...>(line, std::move(condition), std::move(thenBranch), std::move(elseBranch));
    else
        return std::make_unique<If>(line, std::move(condition), std::move(thenBranch), std::move(elseBranch));
}

}  // namespace

StmtPtr MakeExpressionStatement(ExprPtr expr) {
    return ExpressionStatement<Assign, UserCall, BuiltinCall, Update>(std::move(expr));
}

StmtPtr MakeIf(int line, ExprPtr condition, StmtPtr thenBranch, StmtPtr elseBranch) {
    return IfStatement<EmptyTextTest, Logical<Op::And, EmptyTextTest, EmptyTextTest>, Logical<Op::And, EmptyTextTest, NullTest>,
                       Logical<Op::And>, Logical<Op::Or>, Logical<Op::Not>, IntComparison<Op::Equal>, NullTest, BuiltinCall>(
        line, std::move(condition), std::move(thenBranch), std::move(elseBranch));
}

}  // namespace torvik::sim::dxl
