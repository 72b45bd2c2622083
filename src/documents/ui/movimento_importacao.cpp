/*
 * Edits the import costs held in one venda row. The column name is the key that ties each edit and
 * label to its dataset field: Mostrar copies fields to edits, and BtGravarClick copies them back,
 * writes the changes and reloads. MostraImportacao must open the row first, since saving does
 * nothing without one.
 */
#include "documents/ui/movimento_importacao.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "documents/custos_entrada.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"
#include "widgets/virgula_decimal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEstoqueMovimentoImportacao::TEstoqueMovimentoImportacao(QWidget* parent)
    : QDialog(parent), Venda(ConexaoRede())
{
    setObjectName("TEstoqueMovimentoImportacao");
    setWindowTitle("Despesas de importação");
    auto* raiz = new QVBoxLayout(this);
    auto* forma = new QFormLayout;
    // The column name serves as object name and as key in both maps, so the loops over edits_ can
    // find the matching field without a second table.
    auto linha = [&](const QString& campo, const QString& rotulo) {
        auto* l = new QLabel(rotulo, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(campo);
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(new VirgulaDecimal(e));
        forma->addRow(l, e);
        edits_.insert(campo, e);
        rotulos_.insert(campo, l);
    };
    // These captions stay empty until MostraImportacao reads the shop's names; the row added after
    // the loop has a fixed one.
    for (const CustoImportacao& c : CustosImportacao) {
        linha(c.coluna, {});
    }
    linha("importacao", "Importação");
    raiz->addLayout(forma);
    auto* botoes = new QHBoxLayout;
    BtGravar = new QPushButton("Executar", this);
    BtGravar->setObjectName("BtGravar");
    BtGravar->setToolTip("Executar");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída");
    botoes->addStretch();
    botoes->addWidget(BtGravar);
    botoes->addWidget(BtSaida);
    raiz->addLayout(botoes);
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { reject(); });
    // The system's keys: Enter moves to the next expense, Esc leaves; the box typed in is yellow.
    AjustarTela(this);
}

// Columns the row does not have are skipped, and their edits keep the text they had.
void TEstoqueMovimentoImportacao::Mostrar()
{
    for (auto it = edits_.begin(); it != edits_.end(); ++it)
        if (Field* f = Venda.findField(it.key()))
            it.value()->setText(TextoTaxaCusto(f->asFloat()));
}

void TEstoqueMovimentoImportacao::MostraImportacao(const QString& recno)
{
    {
        // The notice its opener showed closes when the dialog shows, or when it cannot.
        AlertaAberto aguarde({});
        // The shop's captions; a cost it did not name is not offered.
        for (const CustoImportacao& c : CustosImportacao) {
            const QString rotulo = RotuloCustoConfigurado(c.rotulo);
            rotulos_.value(c.coluna)->setText(rotulo);
            rotulos_.value(c.coluna)->setVisible(!rotulo.isEmpty());
            edits_.value(c.coluna)->setVisible(!rotulo.isEmpty());
        }
        AbrirSql(Venda, ConexaoRede(), "select * from venda where recno=" + ColocarAspas(recno));
        // Without a row the dialog is not shown; leaving the block also ends the life of aguarde.
        if (Venda.isEmpty())
            return;
        setWindowTitle(" Despesas de Importação [" + Venda.fieldByName("numero").asString() + " - " +
                       Venda.fieldByName("empresa").asString() + "]");
        Mostrar();
        adjustSize();
    }
    ExecModal(*this);
}

void TEstoqueMovimentoImportacao::BtGravarClick()
{
    if (!Venda.active() || Venda.isEmpty())
        return;
    Venda.edit();
    for (auto it = edits_.begin(); it != edits_.end(); ++it) {
        Field* f = Venda.findField(it.key());
        if (!f)
            continue;
        double valor = 0;
        // Thousands dots are dropped before parsing: "1.234,56" becomes "1234,56". A blank box
        // skips the parser and is stored as 0.
        const QString texto = QString(it.value()->text()).remove('.');
        if (!texto.trimmed().isEmpty() && !LerValor(texto, valor)) {
            // Earlier turns of the loop may already have set fields, so the whole edit is dropped
            // and nothing is written. The typed texts stay on screen and the focus goes to the
            // rejected one.
            Venda.cancel();
            MostrarMensagem(NomeUsuario + ", valor [" + it.value()->text() + "] inválido !!!", "Atenção",
                            "ERRO");
            it.value()->setFocus();
            return;
        }
        f->setAsFloat(valor);
    }
    // Only what changed is written, each change logged; the row is then read again.
    const QString recno = Venda.fieldByName("recno").asString();
    GravarAlteracoes(Venda, "venda", recno);
    // The edit buffer is dropped only after GravarAlteracoes has used it; the refresh then brings
    // the stored values for Mostrar to display.
    Venda.cancel();
    Venda.refresh();
    Mostrar();
}
