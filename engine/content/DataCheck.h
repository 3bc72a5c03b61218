#pragma once

#include <optional>
#include <string>

namespace engine {

// What is wrong with a component's data: the field and the problem, for the refusal message.
struct DataProblem {
    std::string field;
    std::string problem;
};

// A component or data asset whose data must hold more than its fields' types say (a reference that
// must be set, a body that must sit on its object, ids that must differ). The content check asks every
// built component and every loaded asset that implements it, once its file's whole tree and its
// references exist, and refuses the file on a problem. An empty field names the whole object.
class DataCheck {
public:
    virtual ~DataCheck() = default;

    virtual std::optional<DataProblem> checkData() const = 0;
};

}  // namespace engine
