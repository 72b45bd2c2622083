// The typing rules of the production screen's grids: each field's text handler or validation
// calls its rule in the production library, which refuses (silent abort) or answers the values.

#include "production/ui/movimento_producao.h"

#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/silent_abort.h"
#include "production/custos_producao.h"
#include "production/regras_campos.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/modelo_grade_editavel.h"

#include <QTableView>

namespace {

// Installs `regra` as the field's text handler, replacing an earlier one. The rule receives the
// typed text and has to store the value itself; if it returns or aborts without doing so, the
// field keeps what it had. A column that the dataset does not have is skipped, so callers need no
// check of their own.
void AoDigitarProducao(Dataset& ds, const char* campo, std::function<void(Field&, const QString&)> regra)
{
    if (Field* f = ds.findField(campo))
        f->onSetText = std::move(regra);
}

// Installs `regra` as the field's validation. Unlike a text handler it gets no text: the rules
// below read the new value from the field itself, and use it to refuse the change or to fill other
// fields.
void AoValidarProducao(Dataset& ds, const char* campo, std::function<void(Field&)> regra)
{
    if (Field* f = ds.findField(campo))
        f->onValidate = std::move(regra);
}

// The grey fields refuse typing.
void CinzaProducao(Dataset& ds, std::initializer_list<const char*> campos)
{
    for (const char* campo : campos)
        AoDigitarProducao(ds, campo, [](Field&, const QString&) {
            RecusarProducao(NomeUsuario + " os Campos em Cinza não podem ser Alterados !!!");
        });
}

// A conclusion typed without a day ("  /  /", "00/00/0000") is no conclusion: the field empties
// without a word; a wrong one says so and empties it. Emptying a conclusion that was filled asks
// the same right as the double click that clears it, when there is one.
void ConclusaoDigitadaProducao(Dataset& ds, const char* campo, const QString& direito = {},
                               const QString& recusa = {})
{
    // The right and the message are captured by value because the handler runs long after this
    // call has returned.
    AoDigitarProducao(ds, campo, [direito, recusa](Field& f, const QString& t) {
        const QDateTime d = DataHoraConclusaoDigitada(t);
        // The right is asked only when three things meet: the text gives no valid date-time, the
        // field was filled, and the caller named a right. Produtos names none for DataConclusao,
        // so there a conclusion can be emptied without it.
        if (!d.isValid() && !f.isNull() && !direito.isEmpty() && !TemDireito(direito, false))
            RecusarProducao(NomeUsuario + recusa);
        d.isValid() ? f.setAsDateTime(d) : f.clear();
    });
}

// Delivery, raw-material conclusion and process forecast and end: a wrong date-time says so and
// empties the field.
void DataHoraDigitadaProducao(Dataset& ds, std::initializer_list<const char*> campos)
{
    for (const char* campo : campos)
        AoDigitarProducao(ds, campo, [](Field& f, const QString& t) {
            const QDateTime d = DataHoraDigitada(t);
            d.isValid() ? f.setAsDateTime(d) : f.clear();
        });
}

// A "." typed in a number column is the decimal comma.
double NumeroDigitadoProducao(QString texto)
{
    return TextoParaValor(texto.replace('.', ','));
}

// The F3 searches of the grids' columns: the table, the column listed, what is written back.
struct BuscaF3Producao
{
    // The object name of the grid; BuscarF3 compares it with `objectName()`, so renaming a grid in
    // the screen disables its searches.
    const char* grade;
    // Written in lower case, because BuscarF3 lowers the name of the current column's field before
    // comparing.
    const char* campo;
    const char* tabela;
    const char* coluna;
    // The column whose value goes into the field. It may differ from the one listed: for
    // `id_maquina` the user picks by machine name and the id is stored.
    const char* retorno;
    // A complete "where" clause, keyword included, or blank for no filter.
    const char* condicao;
    const char* titulo;
    // How many columns the grid moves right once a value is chosen.
    int direita = 0;
    // The table the lookup may edit, with the right that lets it; empty: no editing.
    const char* edicao = "";
    const char* direito = "";
    // A second column the list shows beside the first.
    const char* coluna2 = "";
};
// The companies the user may see are this machine's list in the scratch database.
constexpr const char* EmpresasVisiveisF3 = "";
// clang-format off
const BuscaF3Producao BuscasF3Producao[] = {
    {"DbgProcesso", "id_prodativ", "ProdAtiv", "Atividade", "id_prodativ", "", "Relação de Atividades"},
    {"DbgProcesso", "id_operador", "Operador", "Operador", "id_Operador", "", "Relação de Operadores"},
    {"DbgProcesso", "id_maquina", "Maquina", "Maquina", "id_maquina", "", "Relação de Maquinas"},
    {"DbgProducao", "vendedor", "Vendedor", "Nome", "Nome", " where Demissao='' or Demissao is null", "Relação de Funcionários"},
    {"DbgProducao", "natureza", "Natureza", "Codigo", "Codigo", "", "Natureza da Operação", 1, "", "", "Descricao"},
    {"DbgProducao", "empresa", EmpresasVisiveisF3, "Descricao", "Descricao", "", "Empresas do Grupo", 2},
    {"DbgProducao", "ocorrencia", "TabOcor", "Ocorrencia", "Ocorrencia", "", "Situação / Ocorrência da [OP]", 1, "tabocor", "tabelaocorrenciaver"},
    {"DbgProducao", "responsavel", "Operador", "Operador", "Operador", "", "Responsável pela Execução da [OP]", 1},
    {"DbgProducao", "destino", "Destino", "destino", "destino", "", "Destino Final da [OP]", 1, "destino", "tabeladestinover"},
    {"DbgProdutos", "vendedor", "Vendedor", "Nome", "Nome", " where Demissao='' or Demissao is null", "Vendedor", 1},
    {"DbgProdutos", "destino", "Destino", "destino", "destino", "", "Destino Final da [OP]", 1, "destino", "tabeladestinover"},
    {"DbgMateriaPrima", "empresabaixa", EmpresasVisiveisF3, "Descricao", "Descricao", "", "Empresas do Grupo", 1},
};
// clang-format on

// The grid's current cell moved `colunas` to the right, never past its last column.
void MoverDireitaProducao(QTableView* grade, int colunas)
{
    // Hidden columns count as steps, since the model's numbering is used. In a grid of 7 columns,
    // 2 steps from index 5 stop at index 6.
    const QModelIndex i = grade->currentIndex();
    if (colunas <= 0 || !i.isValid())
        return;
    const int coluna = std::min(i.column() + colunas, grade->model()->columnCount() - 1);
    grade->setCurrentIndex(grade->model()->index(i.row(), coluna));
}

// Copies the current row's figures into a plain struct, so that a rule can work out several
// dependent values before the dataset is touched. The raw-material handlers follow the same three
// steps: ValoresDe, the rule, then GuardarValores.
ValoresMateriaPrima ValoresDe(Dataset& ds)
{
    ValoresMateriaPrima v;
    v.qtdeUnitaria = ds.fieldByName("QtdeUnitaria").asFloat();
    v.qtde = ds.fieldByName("Qtde").asFloat();
    v.altura = ds.fieldByName("Altura").asFloat();
    v.largura = ds.fieldByName("Largura").asFloat();
    v.metroQuadrado = ds.fieldByName("MetroQuadrado").asFloat();
    // In the raw-material grid the PrecoVenda column carries the cost factor, not a selling price.
    v.fatorCusto = ds.fieldByName("PrecoVenda").asFloat();
    v.precoUnitario = ds.fieldByName("PrecoUnitario").asFloat();
    v.total = ds.fieldByName("Total").asFloat();
    return v;
}

// Writes all eight figures back, including those the rule left alone, so it must run on the same
// row that ValoresDe read. The typed field is stored here too, which is why most raw-material
// handlers ignore their Field argument. The grey fields can be filled this way because their
// refusal is tied to typed text, not to setAsFloat.
void GuardarValores(Dataset& ds, const ValoresMateriaPrima& v)
{
    ds.fieldByName("QtdeUnitaria").setAsFloat(v.qtdeUnitaria);
    ds.fieldByName("Qtde").setAsFloat(v.qtde);
    ds.fieldByName("Altura").setAsFloat(v.altura);
    ds.fieldByName("Largura").setAsFloat(v.largura);
    ds.fieldByName("MetroQuadrado").setAsFloat(v.metroQuadrado);
    ds.fieldByName("PrecoVenda").setAsFloat(v.fatorCusto);
    ds.fieldByName("PrecoUnitario").setAsFloat(v.precoUnitario);
    ds.fieldByName("Total").setAsFloat(v.total);
}

} // namespace

// Attaches the rules of the four grids. They are set in each dataset's afterOpen, so they are put
// on the fields again at every opening. An afterOpen assigned earlier is replaced, while an
// earlier Producao.beforePost is kept and chained: the order's own check must therefore be
// assigned before this call, and a beforePost assigned later would drop the numbering.
void TMovimentoProducao::ligarCampos()
{
    Producao.afterOpen = [this](Dataset& ds) {
        for (const char* campo : {"Titulo", "Empresa"})
            AoDigitarProducao(ds, campo,
                              [](Field& f, const QString& t) { f.setAsString(TextoCampoProducao(t)); });
        AoDigitarProducao(ds, "Cliente", [&ds](Field& f, const QString& t) {
            // The customer waits for the company, and BuscarF3 asks the same before it opens the
            // customer search, so neither way in skips the rule.
            if (ds.fieldByName("Empresa").asString().trimmed().isEmpty())
                RecusarProducao(NomeUsuario + " defina primeiro a Empresa !!!", "ERRO");
            f.setAsString(TextoCampoProducao(t));
        });
        CinzaProducao(ds, {"Numero", "Total"});
        ConclusaoDigitadaProducao(ds, "Conclusao", "producaodesconcluir",
                                  ", você não tem direito a desconcluir OP !!!");
        for (const char* campo : {"Data", "PrazoEntrega"})
            AoDigitarProducao(ds, campo, [](Field& f, const QString& t) {
                const QDate d = DataDigitada(t);
                d.isValid() ? f.setAsDate(d) : f.clear();
            });
        AoValidarProducao(ds, "Empresa", [this](Field& f) {
            // The order is fetched through `db()` by its recno, so the rule gets that order beside
            // the company just typed.
            VerificarTrocaEmpresa(db(), db().OrdemPorRecno(Linha(Producao).value("recno")), f.asString());
        });
        AoValidarProducao(ds, "Data", [this](Field& f) {
            const LinhaSql o = Linha(Producao);
            // Only an existing order being edited passes its date on. A new order, or a date that
            // was emptied, propagates nothing.
            if (Producao.state() == Dataset::State::Edit && f.asDate().isValid())
                PropagarDataEmissao(db(), o.value("empresa"), o.value("numero"), f.asDate());
        });
        AoValidarProducao(ds, "Vendedor", [this](Field& f) {
            const QString comissao = ComissaoFuncionario(db(), f.asString());
            // No commission found clears the field instead of storing 0, so the previous
            // employee's percentage does not stay behind after a change.
            comissao.isEmpty() ? Producao.fieldByName("Comissao").clear()
                               : Producao.fieldByName("Comissao").setAsFloat(comissao.toDouble());
        });
        AoValidarProducao(ds, "Ocorrencia", [this](Field& f) {
            if (!AceitarSituacao(Linha(Producao).value("numero"), f.asString(),
                                 Producao.state() == Dataset::State::Insert)) {
                // A refused situation cancels the whole row, not just this field: other changes
                // not yet posted are dropped, and a new order is discarded. Abort then stops the
                // entry that was under way.
                Producao.cancel();
                Abort();
            }
        });
        AoValidarProducao(ds, "Responsavel", [this](Field& f) {
            const QString recno = Linha(Producao).value("recno");
            // The order fetched by recno supplies the responsible from before the change, and the
            // field supplies the new one, so both names reach the record.
            RegistrarTrocaResponsavel(Linha(Producao).value("numero"),
                                      db().OrdemPorRecno(recno).value("responsavel"), f.asString());
        });
        AoValidarProducao(ds, "NF", [this](Field& f) {
            const LinhaSql o = Linha(Producao);
            // An order that has no number yet has nothing to propagate to; a new header normally
            // receives its number only in beforePost.
            if (!o.value("numero").isEmpty())
                PropagarNotaFiscal(db(), o.value("empresa"), o.value("numero"), f.asString());
        });
    };

    Produtos.afterOpen = [this](Dataset& ds) {
        // Copies a product found by one of the three lookups into the item. With `descricao` false
        // only the code is taken, and description, tax situation and unit stay as they are.
        auto produto = [&ds](const LinhaSql& p, bool descricao) {
            // Straight into the fields: their own text rules would look the product up again.
            ds.fieldByName("Codigo").setValue(p.value("codigo"));
            if (descricao) {
                ds.fieldByName("Descricao").setValue(p.value("descricao"));
                ds.fieldByName("Detalhada").setValue(p.value("detalhada"));
                ds.fieldByName("SitTrib").setValue(p.value("tributaria"));
                ds.fieldByName("Unidade").setValue(p.value("unidade"));
            }
        };
        AoDigitarProducao(ds, "Codigo", [this, &ds, produto](Field&, const QString& t) {
            // The typed text is never stored as such: the field receives the code of the product
            // found, in the form the lookup returns it.
            produto(ProdutoDoItemPorCodigo(db(), ds.fieldByName("Empresa").asString(), t), true);
        });
        AoDigitarProducao(ds, "codigofornecedor", [this, &ds, produto](Field& f, const QString& t) {
            // The lookup comes before the store, so if it aborts the supplier's code is not
            // changed either. Once it passes, the typed code is kept trimmed and in upper case.
            produto(ProdutoDoItemPorFabrica(db(), ds.fieldByName("Empresa").asString(), t), false);
            f.setAsString(t.trimmed().toUpper());
        });
        AoDigitarProducao(ds, "Descricao", [this, &ds, produto](Field&, const QString& t) {
            produto(ProdutoDoItemPorDescricao(db(), ds.fieldByName("Empresa").asString(), t), true);
        });
        AoDigitarProducao(ds, "Qtde", [this](Field& f, const QString& t) {
            // With the unit count shown, the quantity is derived from the dimensions by the
            // validations below, so typing it is refused. The option is read here at each typing
            // but only at opening for those validations; changing it takes full effect once the
            // items are opened again.
            if (opcoes_.qtdeUnMostrada())
                RecusarProducao(NomeUsuario + " os Campos em Cinza não podem ser Alterados !!!");
            // The order is checked before the number is stored, so a refusal leaves the old
            // quantity in place. PrecoVenda follows the same order with its own check.
            VerificarValorItem(db().OrdemPorRecno(Linha(Producao).value("recno")), ValorItem::Quantidade);
            f.setAsFloat(NumeroDigitadoProducao(t));
        });
        AoDigitarProducao(ds, "PrecoVenda", [this](Field& f, const QString& t) {
            VerificarValorItem(db().OrdemPorRecno(Linha(Producao).value("recno")), ValorItem::Preco);
            f.setAsFloat(NumeroDigitadoProducao(t));
        });
        AoDigitarProducao(ds, "Vendedor",
                          [](Field& f, const QString& t) { f.setAsString(TextoCampoProducao(t)); });
        AoValidarProducao(ds, "Vendedor", [this, &ds](Field& f) {
            // The commission depends on the company, the employee, the product and the quantity as
            // they stand at this moment. `porValor` chooses the column: an amount goes to
            // VlComissao, a percentage to Comissao. The percentage is written only for a filled
            // employee, so emptying the name leaves Comissao unchanged.
            const ComissaoItem c =
                ComissaoDoItem(db(), ds.fieldByName("Empresa").asString(), f.asString(),
                               ds.fieldByName("Codigo").asString(), ds.fieldByName("Qtde").asFloat());
            if (c.porValor)
                ds.fieldByName("VlComissao").setAsFloat(c.valor);
            else if (!f.asString().trimmed().isEmpty())
                ds.fieldByName("Comissao").setAsFloat(c.percentual);
        });
        AoValidarProducao(ds, "Item", [](Field& f) { VerificarItemPreenchido(f.asString()); });
        // With the unit count shown, the quantity is the units times the width and the height.
        if (opcoes_.qtdeUnMostrada())
            for (const char* campo : {"QtdeUn", "Altura", "Largura"})
                AoValidarProducao(ds, campo, [&ds](Field&) {
                    // The same rule hangs on all three fields, so the result follows whichever is
                    // changed last. Setting Qtde as a number does not pass through its text
                    // handler, which would refuse it in this mode.
                    ds.fieldByName("Qtde").setAsFloat(QtdePorDimensoes(ds.fieldByName("Largura").asFloat(),
                                                                       ds.fieldByName("Altura").asFloat(),
                                                                       ds.fieldByName("QtdeUn").asFloat()));
                });
        AoValidarProducao(ds, "Acrescimo", [&ds](Field& f) {
            // The rule may answer no price; PrecoVenda then keeps its value.
            if (const auto preco = PrecoComAcrescimo(ds.fieldByName("PrecoCusto").asFloat(), f.asFloat()))
                ds.fieldByName("PrecoVenda").setAsFloat(*preco);
        });
        CinzaProducao(ds, {"PrecoCusto", "Total"});
        ConclusaoDigitadaProducao(ds, "DataConclusao");
        DataHoraDigitadaProducao(ds, {"DataEntrega"});
    };

    MatPrima.afterOpen = [this](Dataset& ds) {
        // The description is refused only as typed text. The Codigo handler below fills it with
        // setValue, which does not come through here.
        AoDigitarProducao(ds, "Descricao", [](Field&, const QString&) {
            RecusarProducao(NomeUsuario + ", use [F3] para preencher este Campo !!!");
        });
        CinzaProducao(ds, {"MetroQuadrado", "PrecoUnitario", "Total"});
        AoDigitarProducao(ds, "dataconclusao", [](Field& f, const QString& t) {
            const QDateTime d = DataHoraDigitada(t);
            // Text that gives no valid date-time counts as emptying the field. On a filled
            // conclusion, a mistyped date therefore asks for the right just as blank text does.
            if (!d.isValid() && !f.isNull() && !TemDireito("materiaprimadesconcluir", false))
                RecusarProducao(NomeUsuario + ", você não tem direito a desconcluir um lançamento !!!");
            d.isValid() ? f.setAsDateTime(d) : f.clear();
        });
        AoDigitarProducao(ds, "Codigo", [this, &ds](Field&, const QString& t) {
            // The product is looked up in EmpresaBaixa when that is filled, otherwise in the row's
            // own Empresa. The dimension handlers below make the same choice, and the two have to
            // stay alike for the code and its price to come from one company.
            const QString baixa = ds.fieldByName("EmpresaBaixa").asString().trimmed();
            const LinhaSql p = ProdutoMateriaPrima(
                db(), baixa.isEmpty() ? ds.fieldByName("Empresa").asString() : baixa, t, opcoes_);
            ds.fieldByName("Codigo").setValue(p.value("codigo"));
            ds.fieldByName("Descricao").setValue(p.value("descricao"));
            ds.fieldByName("Observacao").setValue(p.value("detalhada"));
            ds.fieldByName("Unidade").setValue(p.value("unidade"));
            // The product's cost price goes into PrecoVenda, since ValoresDe reads that column as
            // the cost factor.
            ds.fieldByName("PrecoVenda").setAsFloat(p.value("precocusto").toDouble());
            // Set directly, without the Qtde handler, which refuses every row that is not being
            // inserted.
            ds.fieldByName("Qtde").setAsFloat(1);
        });
        // The quantity moves stock once posted: afterwards it is typed no more.
        AoDigitarProducao(ds, "Qtde", [&ds](Field&, const QString& t) {
            if (ds.state() != Dataset::State::Insert)
                RecusarProducao(NomeUsuario + " os Campos em Cinza não podem ser Alterados !!!");
            ValoresMateriaPrima v = ValoresDe(ds);
            DigitarQtdeMateriaPrima(v, NumeroDigitadoProducao(t));
            GuardarValores(ds, v);
        });
        AoDigitarProducao(ds, "QtdeUnitaria", [this, &ds](Field&, const QString& t) {
            ValoresMateriaPrima v = ValoresDe(ds);
            // The item's quantity is taken from the current row of Produtos, so that dataset must
            // stand on the item this raw material belongs to.
            DigitarUnidadesMateriaPrima(v, NumeroDigitadoProducao(t),
                                        Linha(Produtos).value("qtde").toDouble());
            // The weight step receives `v` after the units are applied and before anything is
            // stored, so what it changes is written in the same pass. Weighing before the rule
            // would use the old units.
            if (MedidaDe(opcoes_) == MedidaMateriaPrima::Peso)
                MatPrimaCalcularPeso(db(), v, ds.fieldByName("Empresa").asString(),
                                     ds.fieldByName("Codigo").asString(),
                                     ds.fieldByName("Descricao").asString());
            GuardarValores(ds, v);
        });
        // Both sides share one handler. `largura` is worked out while binding, true for Largura
        // and false for Altura, and tells the rule which side was typed.
        for (const char* campo : {"Largura", "Altura"})
            AoDigitarProducao(
                ds, campo, [this, &ds, largura = QString(campo) == "Largura"](Field&, const QString& t) {
                    ValoresMateriaPrima v = ValoresDe(ds);
                    const QString baixa = ds.fieldByName("EmpresaBaixa").asString().trimmed();
                    // The product is read again for its own `precovenda`. The grid's PrecoVenda
                    // cannot stand in for it, as the Codigo handler filled that with the cost
                    // price.
                    const LinhaSql p =
                        db().Produto(baixa.isEmpty() ? ds.fieldByName("Empresa").asString() : baixa,
                                     ds.fieldByName("Codigo").asString());
                    DigitarDimensaoMateriaPrima(v, largura, NumeroDigitadoProducao(t),
                                                p.value("precovenda").toDouble());
                    if (MedidaDe(opcoes_) == MedidaMateriaPrima::Peso)
                        MatPrimaCalcularPeso(db(), v, ds.fieldByName("Empresa").asString(),
                                             ds.fieldByName("Codigo").asString(),
                                             ds.fieldByName("Descricao").asString());
                    GuardarValores(ds, v);
                });
        AoDigitarProducao(ds, "PrecoVenda", [this, &ds](Field& f, const QString& t) {
            // Without calculation by area the column is a plain number and nothing else is
            // recalculated. With it, the number is a cost factor and the other figures of the row
            // follow from it.
            if (!opcoes_.porArea) {
                f.setAsFloat(TextoParaValor(t));
                return;
            }
            // When the answer is no, the handler ends with nothing stored and the field keeps its
            // factor.
            if (!PodeDigitarFatorCusto(visao(), true))
                return;
            ValoresMateriaPrima v = ValoresDe(ds);
            DigitarFatorCusto(v, TextoParaValor(t));
            GuardarValores(ds, v);
        });
    };

    Processo.afterOpen = [](Dataset& ds) {
        DataHoraDigitadaProducao(ds, {"Previsao", "Fim"});
        AoDigitarProducao(ds, "Inicio", [](Field& f, const QString& t) {
            // As with the cost factor, a negative answer leaves the start as it was, without
            // reading the typed text.
            if (!PodeAlterarInicioProcesso())
                return;
            const QDateTime d = DataHoraDigitada(t);
            d.isValid() ? f.setAsDateTime(d) : f.clear();
        });
    };

    // A header written without a number would be lost (rows without a number are cleared by the
    // structuring): it takes the next number of its kind from the counter. Then the order's own
    // check before its post (the conclusion's question) runs.
    Producao.beforePost = [seguinte = std::move(Producao.beforePost)](Dataset& ds) {
        // Only a header being inserted without a number is completed. An edited order, or a new
        // one that already brings its number, keeps its number, operator, issue time and machine.
        if (ds.state() == Dataset::State::Insert && ds.fieldByName("Numero").asString().trimmed().isEmpty()) {
            const QString empresa = ds.fieldByName("Empresa").asString();
            QString numero;
            // The company chooses the counter and Tipo the series: "OP" for a production order,
            // "OR" for anything else. Both must be filled before the post.
            ProximoNumeroDocumento(empresa,
                                   ds.fieldByName("Tipo").asString() == TipoOrdemProducao ? "OP" : "OR",
                                   "Producao", {}, numero);
            // Numero is grey and refuses typed text, so it is written with setValue.
            ds.fieldByName("Numero").setValue(numero);
            ds.fieldByName("Operador").setAsString(NomeUsuario);
            ds.fieldByName("Emissao").setAsDateTime(AgoraProducao());
            ds.fieldByName("Maquina").setAsString(CodigoMaquina);
        }
        // The chained check runs on every post, edits included, and after the numbering, so it
        // already sees the number.
        if (seguinte)
            seguinte(ds);
    };
}

// Opens the search that belongs to the grid's current column. The result tells whether the key was
// handled: it is true even when the user chooses nothing, and false when the column has no search.
// The special cases come first (customer, product, raw-material employee); whatever is left is
// looked for in BuscasF3Producao.
bool TMovimentoProducao::BuscarF3(QTableView* grade)
{
    Dataset* ds = grade == DbgProducao       ? &Producao
                  : grade == DbgProdutos     ? &Produtos
                  : grade == DbgProcesso     ? &Processo
                  : grade == DbgMateriaPrima ? &MatPrima
                                             : nullptr;
    auto* modelo = ds ? qobject_cast<DatasetModel*>(grade->model()) : nullptr;
    // The later steps rely on this: an open dataset, a valid current cell and a column that shows
    // a field.
    if (!ds || !modelo || !ds->active() || !grade->currentIndex().isValid() ||
        modelo->fieldIndex(grade->currentIndex().column()) < 0)
        return false;
    atual_ = ds;
    const QString campo = ds->field(modelo->fieldIndex(grade->currentIndex().column())).name().toLower();
    // The customer and every raw-material search need the order's company first.
    const int empresa = modeloProducao_->columnOfField(QStringLiteral("Empresa"));
    const auto empresaDefinida = [&] {
        // The company is demanded only when its column exists and is visible, because otherwise
        // the user would have no place to fill it in.
        if (empresa >= 0 && !DbgProducao->isColumnHidden(empresa) &&
            Linha(Producao).value("empresa").trimmed().isEmpty()) {
            // The cursor goes to the first column of the current row before the refusal. With no
            // current cell the row is -1, and `max` turns it into row 0.
            DbgProducao->setCurrentIndex(
                DbgProducao->model()->index(std::max(0, DbgProducao->currentIndex().row()), 0));
            RecusarProducao(NomeUsuario + " defina primeiro a Empresa !!!", "ERRO");
        }
    };
    if (grade == DbgProducao && campo == "cliente") {
        empresaDefinida();
        VerClienteClick();
        return true;
    }
    if (grade == DbgMateriaPrima)
        empresaDefinida();
    if ((grade == DbgProdutos || grade == DbgMateriaPrima) && (campo == "codigo" || campo == "descricao")) {
        // A raw material posted has moved stock: its product is changed by deleting it and typing
        // another.
        if (grade == DbgMateriaPrima && !MatPrima.isEmpty() && MatPrima.state() != Dataset::State::Insert) {
            MostrarMensagem(NomeUsuario +
                                " não é permitido alterar uma Matéria Prima já lançada !!! Exclua o "
                                "registro e inclua outro.",
                            "Atenção", "OK");
            grade->setFocus();
            return true;
        }
        VerProdutosClick();
        // Nothing comes back from VerProdutosClick to tell whether a product was chosen, so the
        // cursor moves in either case. The items grid keeps its column.
        if (grade == DbgMateriaPrima)
            MoverDireitaProducao(grade, 1);
        grade->setFocus();
        return true;
    }
    // The raw material's employee is one of the order's company or of the company producing it.
    if (grade == DbgMateriaPrima && campo == "vendedor") {
        const LinhaSql m = Linha(MatPrima);
        // This search stays out of the table because its filter depends on the row: it offers
        // employees of either of the row's two companies who have no dismissal recorded.
        const QString escolha = AbrirAjudaF3(
            "vendedor", "rede", "Nome", {}, {}, QString::fromUtf8("Funcionários"), 60, 0, 0, 300, {}, "Nome",
            "where (vendedor.empresa=" + ColocarAspas(m.value("empresa")) +
                " or vendedor.empresa=" + ColocarAspas(m.value("empresabaixa")) + ") " +
                " and (vendedor.demissao is null or  vendedor.demissao=" + ColocarAspas(QString()) + ")",
            grade, {}, true, {}, {});
        if (escolha.isEmpty())
            return true;
        // Noted before edit(), which changes the state; asked afterwards, it would no longer tell
        // a stored row from one being typed.
        const bool guardada = MatPrima.state() == Dataset::State::Browse;
        if (guardada)
            MatPrima.edit();
        MatPrima.fieldByName("vendedor").setAsString(escolha);
        if (guardada)
            MatPrima.post();
        MoverDireitaProducao(grade, 1);
        return true;
    }
    for (const BuscaF3Producao& b : BuscasF3Producao) {
        // Grid and field must both match: `vendedor`, `destino` and `empresa`-like columns occur
        // in more than one grid, with different titles or cursor moves.
        if (grade->objectName() != QLatin1String(b.grade) || campo != QLatin1String(b.campo))
            continue;
        // An empty grid with no row being inserted has nowhere to write a choice, so the key is
        // consumed without opening a list.
        if (ds->isEmpty() && ds->state() == Dataset::State::Browse)
            return true;
        // The companies are listed from a table in "Tmp" whose name ends in this machine's code;
        // the other searches read their named table in "rede".
        const bool empresas = QLatin1String(b.tabela).isEmpty();
        // The second column gets its width of 250 only when one is named. `natureza`, for example,
        // lists Codigo beside Descricao and stores the Codigo.
        const QString escolha = AbrirAjudaF3(
            empresas ? "tempempresav" + CodigoMaquina : QString(b.tabela), empresas ? "Tmp" : "rede",
            b.coluna, QString::fromUtf8(b.coluna2), {}, QString::fromUtf8(b.titulo), 60, *b.coluna2 ? 250 : 0,
            0, 300, {}, b.retorno, QString::fromUtf8(b.condicao), grade,
            // An id handed back is read from a hidden column of the list.
            QLatin1String(b.retorno) == QLatin1String(b.coluna) ? QString() : QString(b.retorno), true,
            QString::fromUtf8(b.edicao), QString::fromUtf8(b.direito));
        // Closing the list without a choice leaves the row and the cursor as they were.
        if (escolha.isEmpty())
            return true;
        // A stored row takes the value at once; a new row waits for the rest of its typing.
        const bool guardada = ds->state() == Dataset::State::Browse;
        // A row already in Edit is treated like a new one: it takes the value, and its post is
        // left to the user.
        if (guardada)
            ds->edit();
        ds->fieldByName(b.campo).setAsString(escolha);
        if (guardada)
            ds->post();
        // The cursor moves after the post, by the entry's own count: 2 columns for the order's
        // company, 1 for `natureza`, none for the process searches.
        MoverDireitaProducao(grade, b.direita);
        return true;
    }
    return false;
}
