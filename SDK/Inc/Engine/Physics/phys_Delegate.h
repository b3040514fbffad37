#pragma once
// The game's hook into the contact solver.
namespace Phys {

class Contact2D;

class Delegate
{
public:
    virtual ~Delegate() = default;

    // Called for every contact about to be solved; may disable it for this step.
    virtual void OnPreSolve(Contact2D* pContact) = 0;
    // Second notification; the 2D device never sends it.
    virtual void OnPostSolve(Contact2D*) {}
};

} // namespace Phys
