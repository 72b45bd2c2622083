#pragma once

// Registers the lookup-table screen's entry methods: the tables menu's buttons by the method's
// name ("EditarCidade", without waiting) and the table opener's by "TTabelasAdmin." + the name
// (modal, mode "M"); the union records as documents of their table's kind ("sindicatodespesa"),
// opened on one record.
void RegistrarJanelasTabelas();
