/*
 * Forms a product's prices from its costs, either by the two fixed calculations or by formulas the
 * user writes, and builds the controls for both on the product form. Each action that writes
 * prices first saves the current row, because the calculation reads the stored product and not the
 * boxes on the screen. The prices are worked out inside a callback from costs read under lock,
 * written with SQL behind the form's dataset, and the row is then read again. The formula pages
 * are found through the object names of their widgets, which ties the code that builds them to the
 * code that shows results.
 */
#include "products/ui/pricing/abas_preco.h"

#include "products/pricing/formacao_preco.h"
#include "products/pricing/formulas_personalizadas.h"
#include "products/ui/registry/estoque_cadastro.h"

#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// An empty string means there is no current product, whether the dataset is closed or has no rows;
// callers test for that instead of for an error.
QString RecnoAtual(TEstoqueCadastro& c)
{
    Dataset& ds = c.arquivos().Estoque;
    return ds.active() && !ds.isEmpty() ? ds.fieldByName("recno").asString() : QString();
}

// The current row is saved first: the calculations work on the stored product.
std::optional<CamposFormacao> Campos(TEstoqueCadastro& c, QString& recno)
{
    Dataset& ds = c.arquivos().Estoque;
    // Any state other than browsing means there are edits not yet stored, and the prices would
    // otherwise be formed from the old costs.
    if (ds.state() != Dataset::State::Browse)
        c.GravarClick();
    // Read after the save, so that it names the row the dataset stands on by then. The caller gets
    // the key through this parameter and needs it later to write the prices and to find the row
    // again.
    recno = RecnoAtual(c);
    return recno.isEmpty() ? std::nullopt : LerCamposFormacao(recno);
}

// Forming the prices writes them into the product as a typed price would: the same right.
bool PodeFormarPreco()
{
    // The actions that write prices ask this before anything else, so a refusal comes before the
    // pending row is saved or any box is changed. Testing a formula does not ask, as it leaves the
    // product's prices alone.
    return TemDireito("EstAlterarPreco", true);
}

void Reler(TEstoqueCadastro& c, const QString& recno)
{
    // The prices were written by a statement the dataset knows nothing about, so it still holds
    // the old ones. After the refresh the row is looked up by its key, to keep the user on the
    // same product.
    Dataset& ds = c.arquivos().Estoque;
    ds.refresh();
    ds.locate({"recno"}, {recno});
}

// A formula's result as the page shows it: two decimals, the decimal comma and the thousands
// points.
QString ResultadoFormula(double valor)
{
    // Rounding comes first, with the same function the stored sale price goes through, so page and
    // product agree: 1234.5 is shown as "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Arredondar2(valor), 'f', 2);
}

QPushButton* Botao(QWidget* pai, const QString& legenda, const QString& dica)
{
    auto* b = new QPushButton(legenda, pai);
    b->setToolTip(dica);
    return b;
}

// What a formula became for the product and what it gives, on the formula tab's pages: the sale
// page always (its resale box only when the formula has a resale part, else it keeps its text),
// the two promotion pages with `promocoes`.
void MostrarCalculo(TEstoqueCadastro& c, const FormulasPreco& f, const CamposFormacao& campos,
                    const ResultadoFormulas& r, bool promocoes)
{
    // Widgets are looked up by name, and one that is not there is skipped, so this also works when
    // the formula page was not built. The names must match those set in MontarAbasPreco.
    const auto escrever = [&c](const char* memo, const QString& formula, const CamposFormacao& k,
                               const char* caixa, double valor) {
        if (auto* m = c.findChild<QPlainTextEdit*>(memo))
            m->setPlainText(SubstituirLetras(formula, k));
        if (auto* e = c.findChild<QLineEdit*>(caixa))
            e->setText(ResultadoFormula(valor));
    };
    escrever("Transformado", f.venda, campos, "ResultadoVenda", r.venda);
    if (r.revenda)
        if (auto* e = c.findChild<QLineEdit*>("ResultadoRevenda"))
            e->setText(ResultadoFormula(*r.revenda));
    if (!promocoes)
        return;
    escrever("TransformadoPro", f.promocao, campos, "ResultadoPromocao", r.promocao);
    escrever("TransformadoProRev", f.promocaoRevenda, campos, "ResultadoPromocaoRevenda", r.promocaoRevenda);
}

} // namespace

// Works out the sale price with the user's formula and stores that price alone; a resale price
// from the same formula is only shown. The formula runs twice, first to show the result and then
// on the locked costs to write it.
void LbVendaClick(TEstoqueCadastro& c)
{
    if (!PodeFormarPreco())
        return;
    // The notice stays up during the calculation, so each way out of the function from here on has
    // to clear it with an empty text.
    MostrarAlerta("Calculando preço de venda fórmula personalizada...", 0);
    QString recno;
    const auto campos = Campos(c, recno);
    if (!campos) {
        MostrarAlerta({}, 0);
        return;
    }
    // Read once and used for both calculations, so the formula shown is also the one that is
    // written.
    const FormulasPreco formulas = FormulasAtuais();
    // Emptied beforehand, so that a formula that fails does not leave the previous result looking
    // like the new one.
    if (auto* resultado = c.findChild<QLineEdit*>("ResultadoVenda"))
        resultado->clear();
    const std::optional<ResultadoFormulas> calculo = CalcularFormulas(formulas, *campos);
    if (!calculo) {
        MostrarAlerta({}, 0);
        // With no result the user is taken to the price itself, to type it by hand.
        if (QLineEdit* venda = c.campo("precovenda"))
            venda->setFocus();
        return;
    }
    MostrarCalculo(c, formulas, *campos, *calculo, false);
    // Worked out again from the costs read locked, then written in the same unit.
    const bool gravou = FormarPrecosProduto(recno, [&](const CamposFormacao& travados) {
        const std::optional<ResultadoFormulas> r = CalcularFormulas(formulas, travados);
        return r && r->venda > 0 &&
               ExecutaSql("update estoque set precovenda=" + ValorSql(Arredondar2(r->venda)) +
                              " where recno=" + ColocarAspas(recno),
                          nullptr, true);
    });
    MostrarAlerta({}, 0);
    if (gravou)
        Reler(c, recno);
}

// Meant to run once for a form, since each call adds new buttons, tabs and connections. The click
// on the sale price label is connected before the pages are checked, so it works on a form that
// lacks them.
void MontarAbasPreco(TEstoqueCadastro& c)
{
    if (QPushButton* b = c.rotuloClicavel("precovenda", "LbVenda", "Calcular pela fórmula personalizada"))
        QObject::connect(b, &QPushButton::clicked, &c, [&c] { LbVendaClick(c); });
    QWidget* calcular = c.pagina("PgCalcularPreco");
    QWidget* formula = c.pagina("PgFormula");
    if (!calcular || !formula)
        return;

    auto* area = new QWidget(calcular);
    auto* botoes = new QHBoxLayout(area);
    auto* calcular1 =
        Botao(area, "Calcular 1", "Executar Calculo Especial Conforme Formula no Icone ao Lado");
    auto* btFormula = Botao(area, "Fórmula", "Como é Feito o Cálculo");
    auto* calcular2 = Botao(area, "Fórmula 2", "Executar Calculo Padrao  ");
    auto* personalizada = Botao(area, "Fórmula Person.", "Fórmula Personalizada");
    for (QPushButton* b : {calcular1, btFormula, calcular2, personalizada})
        botoes->addWidget(b);
    // The cast is not checked at run time: both pages must come with a grid layout. Row 98 puts
    // the buttons below the page's own fields as long as those use lower rows.
    static_cast<QGridLayout*>(calcular->layout())->addWidget(area, 98, 0, 1, 6);

    QObject::connect(btFormula, &QPushButton::clicked, &c, [] {
        MostrarMensagem(TextoFormulaCalculo(SimboloMoeda), " Fórmula de Cálculo de Preço !!!", "OK");
    });
    // Shared by the two fixed calculations. It is a local that ends with this function, so the
    // connections below each keep a copy; the reference to the form holds because the form is also
    // their context object, and they end with it.
    const auto fixa = [&c](bool especial) {
        if (!PodeFormarPreco())
            return;
        QString recno;
        if (!Campos(c, recno))
            return;
        QString recusa;
        // Tells a refused calculation from a failed write, as both make the callback return false.
        // Only the refusal has a message here, with the name of the field that the calculation
        // left in `recusa`.
        bool recusado = false;
        const bool gravou = FormarPrecosProduto(recno, [&](const CamposFormacao& campos) {
            // The standard calculation always gives prices; it is wrapped in an optional only so
            // that both branches have the same type.
            const auto precos = especial ? CalcularPrecoEspecial(campos, &recusa)
                                         : std::optional<PrecosFormados>(CalcularPrecoPadrao(campos));
            recusado = !precos;
            return precos && GravarPrecosFormados(recno, *precos);
        });
        if (recusado) {
            MostrarMensagem(NomeUsuario + ", o campo [" + recusa +
                                "] com 100% ou mais não deixa formar o preço, nenhum preço foi alterado !!!",
                            "Atenção", "ERRO", {.cor = Vermelho});
            return;
        }
        if (gravou)
            Reler(c, recno);
    };
    QObject::connect(calcular1, &QPushButton::clicked, &c, [fixa] { fixa(true); });
    QObject::connect(calcular2, &QPushButton::clicked, &c, [fixa] { fixa(false); });
    QObject::connect(personalizada, &QPushButton::clicked, &c, [&c] {
        if (!PodeFormarPreco())
            return;
        QString recno;
        const auto campos = Campos(c, recno);
        const FormulasPreco formulas = FormulasAtuais();
        // A missing product and a formula that gives no result end the same way, without writing
        // anything.
        const std::optional<ResultadoFormulas> calculo =
            campos ? CalcularFormulas(formulas, *campos) : std::nullopt;
        if (!calculo)
            return;
        // Here the promotion pages are filled as well, because this button applies all the
        // formulas and not just the one for the sale price.
        MostrarCalculo(c, formulas, *campos, *calculo, true);
        // Worked out again from the costs read locked, then written in the same unit.
        if (FormarPrecosProduto(recno, [&](const CamposFormacao& travados) {
                const auto r = CalcularFormulas(formulas, travados);
                return r && AplicarFormulasProduto(recno, *r);
            }))
            Reler(c, recno);
    });

    // The formula editor: the three formulas, what each becomes for the current product and
    // its result.
    auto* paginas = new QTabWidget(formula);
    static_cast<QGridLayout*>(formula->layout())->addWidget(paginas, 98, 0, 1, 6);
    // Holds plain pointers; the widgets belong to their tab page, so copying this struct into the
    // lambdas below is cheap and frees nothing. `resultadoRevenda` is null on the two promotion
    // pages.
    struct Pagina
    {
        QPlainTextEdit *memo, *transformado;
        QLineEdit *resultado, *resultadoRevenda;
    };
    // Builds one tab and hands back its widgets with the two buttons, which are connected later,
    // when all three pages exist. The suffix completes the object names: "Pro" gives
    // "MemoFormulaPro" and "TransformadoPro".
    auto paginaFormula = [paginas](const QString& titulo, const QString& sufixo, const QString& rotulo,
                                   const QString& rotuloRevenda) {
        auto* w = new QWidget(paginas);
        auto* g = new QGridLayout(w);
        Pagina p{new QPlainTextEdit(w), new QPlainTextEdit(w), new QLineEdit(w), nullptr};
        p.memo->setObjectName("MemoFormula" + sufixo);
        p.transformado->setObjectName("Transformado" + sufixo);
        p.transformado->setReadOnly(true);
        p.resultado->setReadOnly(true);
        g->addWidget(new QLabel("Fórmula", w), 0, 0);
        g->addWidget(p.memo, 1, 0, 1, 2);
        g->addWidget(new QLabel("Transformando", w), 2, 0);
        g->addWidget(p.transformado, 3, 0, 1, 2);
        g->addWidget(new QLabel(rotulo, w), 4, 0);
        g->addWidget(p.resultado, 5, 0);
        // The sale formula may also give the resale price, in a box of its own.
        if (!rotuloRevenda.isEmpty()) {
            p.resultadoRevenda = new QLineEdit(w);
            p.resultadoRevenda->setReadOnly(true);
            p.resultadoRevenda->setObjectName("ResultadoRevenda");
            g->addWidget(new QLabel(rotuloRevenda, w), 4, 1);
            g->addWidget(p.resultadoRevenda, 5, 1);
        }
        auto* testar = Botao(w, "Testar Fórmula", "Executar Calculo Padrao  ");
        auto* gravar = Botao(w, "Salvar", "Gravar");
        g->addWidget(testar, 6, 0);
        g->addWidget(gravar, 7, 0);
        paginas->addTab(w, titulo);
        return std::make_tuple(p, testar, gravar);
    };
    const auto [venda, testarVenda, gravarVenda] =
        paginaFormula("Calculando Venda e Revenda", "", "R$ Venda", "R$ Revenda");
    const auto [promocao, testarPro, gravarPro] =
        paginaFormula("Calculando Promoção", "Pro", "R$ Promoção", {});
    const auto [promocaoRev, testarProRev, gravarProRev] =
        paginaFormula("Calculando Promoção Revenda", "ProRev", "R$ Promoção Revenda", {});
    // Named here because these names do not follow the suffix: the page with "Pro" has its result
    // in "ResultadoPromocao".
    venda.resultado->setObjectName("ResultadoVenda");
    promocao.resultado->setObjectName("ResultadoPromocao");
    promocaoRev.resultado->setObjectName("ResultadoPromocaoRevenda");
    auto* ajuda = new QPlainTextEdit(paginas);
    ajuda->setReadOnly(true);
    ajuda->setPlainText(
        " Considere que: (C=Preco de Custo) (P=Preco de Compra) (O=%Custo Operacional) (F=% Frete)\n"
        "(S=% comissão Produto) (G=Crédito Icms) (D=Débito Icms) (I=Impostos) (H=IPI) (M=%Margem\n"
        "Lucro) (K=% Margem Lucro Revenda) (Y=Custo Médio) defina a Fórmula usando os Principios\n"
        "matemáticos de Adição, multipicação e divisão no Tocante a parenteses.\n"
        "    (V=Preco Venda) (R=Preco Revenda) (X=Promoção) (Z=Promoção Revenda)\n"
        "    Multiplicar = ( * )    Dividir =  ( / )\n"
        "    Exemplo: V=(C*O)+(C*F)+((C*F)+(C*O)*I) ; R=(C*F)+(I*O) \n"
        "             X=(C*O)+(C*F)\n"
        "             Z=(C*O)*I");
    paginas->addTab(ajuda, "Como montar a fórmula");

    const FormulasPreco atuais = FormulasAtuais();
    venda.memo->setPlainText(atuais.venda);
    promocao.memo->setPlainText(atuais.promocao);
    promocaoRev.memo->setPlainText(atuais.promocaoRevenda);
    // The three formulas are saved together, whichever page's button was pressed, so text typed on
    // another page is stored too. The boxes are then filled with the formulas that the save
    // returned.
    const auto gravar = [venda, promocao, promocaoRev] {
        const auto f = GravarFormulas(
            {venda.memo->toPlainText(), promocao.memo->toPlainText(), promocaoRev.memo->toPlainText()});
        if (!f)
            return; // the typed text stays for the user to shorten
        venda.memo->setPlainText(f->venda);
        promocao.memo->setPlainText(f->promocao);
        promocaoRev.memo->setPlainText(f->promocaoRevenda);
    };
    for (QPushButton* b : {gravarVenda, gravarPro, gravarProRev})
        QObject::connect(b, &QPushButton::clicked, &c, gravar);
    // Each "Testar Fórmula" saves the three formulas and works out its own page's formula for
    // the current product. Only the sale formula must exist: the promotions are tried without it.
    const auto testar = [&c, gravar, venda, promocao, promocaoRev](int qual) {
        gravar();
        QString recno;
        const auto campos = Campos(c, recno);
        if (!campos)
            return;
        // Read back after the save instead of taken from the boxes, so the test runs on the
        // formulas as the other actions will read them.
        FormulasPreco f = FormulasAtuais();
        if (qual != 0 && f.venda.isEmpty())
            f.venda = "0";
        const Pagina& pagina = qual == 0 ? venda : qual == 1 ? promocao : promocaoRev;
        const QString formula = qual == 0 ? f.venda : qual == 1 ? f.promocao : f.promocaoRevenda;
        const auto r = CalcularFormulas(f, *campos);
        if (!r) {
            venda.memo->setFocus();
            return;
        }
        // Shows the page's formula with its letters replaced by this product's values, so the user
        // can follow how the result came about.
        pagina.transformado->setPlainText(SubstituirLetras(formula, *campos));
        if (qual == 0) {
            venda.resultado->setText(ResultadoFormula(r->venda));
            // The resale box exists on this page only, which is why it is touched in this branch
            // alone. Without a resale part in the formula it keeps its earlier text.
            if (r->revenda)
                venda.resultadoRevenda->setText(ResultadoFormula(*r->revenda));
        } else {
            pagina.resultado->setText(ResultadoFormula(qual == 1 ? r->promocao : r->promocaoRevenda));
        }
    };
    QObject::connect(testarVenda, &QPushButton::clicked, &c, [testar] { testar(0); });
    QObject::connect(testarPro, &QPushButton::clicked, &c, [testar] { testar(1); });
    QObject::connect(testarProRev, &QPushButton::clicked, &c, [testar] { testar(2); });
}
