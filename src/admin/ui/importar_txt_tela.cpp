#include "admin/ui/importar_txt_tela.h"

#include "admin/importacao_txt.h"
#include "core/services/mensagem.h"
#include "core/session/rights_checks.h"
#include "platform/ui/dialog_service.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TImportarTxt::TImportarTxt(QWidget* parent) : QDialog(parent)
{
    setObjectName("ImportarTxt");
    setWindowTitle("Importar Arquivo Txt");
    BoxFilial = new QListWidget(this);
    BoxFilial->setObjectName("BoxFilial");
    for (const char* nome : {"Estoque", "Cliente", "Fornecedor"}) {
        auto* item = new QListWidgetItem(nome, BoxFilial);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    EscolhaSiga = new QPushButton("(Enter) Siga", this);
    EscolhaSiga->setObjectName("EscolhaSiga");
    SaidaFilial = new QPushButton("(Esc) Saída", this);
    SaidaFilial->setObjectName("SaidaFilial");
    PnImportar = new QLabel(this);
    PnImportar->setObjectName("PnImportar");
    PnImportar->hide();
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(EscolhaSiga);
    botoes->addWidget(SaidaFilial);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoxFilial);
    layout->addWidget(PnImportar);
    layout->addLayout(botoes);
    connect(EscolhaSiga, &QPushButton::clicked, this, &TImportarTxt::ImportarTxtSiga);
    connect(SaidaFilial, &QPushButton::clicked, this, &QDialog::reject);
    connect(BoxFilial, &QListWidget::itemActivated, this, &TImportarTxt::ImportarTxtSiga);
}

void TImportarTxt::Abrir()
{
    // The import writes over the registries: its right is asked however the window is reached.
    if (!TemDireito("utilitarioimportartxt", true))
        return;
    TImportarTxt tela;
    ExecModal(tela);
}

void TImportarTxt::ImportarTxtSiga()
{
    QStringList tipos;
    for (int i = 0; i < BoxFilial->count(); ++i)
        if (BoxFilial->item(i)->checkState() == Qt::Checked)
            tipos << BoxFilial->item(i)->text();
    PnImportar->show();
    const QString parada = ImportarTxt(tipos, [this](int n) {
        PnImportar->setText("Qtde Importado = " + QString::number(n));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!parada.isEmpty()) {
        MostrarMensagem(parada, "Atenção", "OK");
        BoxFilial->setFocus();
    }
}
