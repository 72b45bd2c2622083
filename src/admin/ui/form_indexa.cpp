#include "admin/ui/form_indexa.h"

#include "admin/ui/ajuda_controles.h"

#include "core/db/machine_tables.h"
#include "core/db/table_declaration.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/wait_cursor.h"
#include "schema/version_check.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormIndexa::TFormIndexa(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormIndexa");
    setWindowTitle("Verificação de Integridade dos arquivos");
    auto* raiz = new QVBoxLayout(this);
    LbEtapa1 = new QLabel("Etapa", this);
    LbEtapa1->setObjectName("LbEtapa1");
    Ga01 = new QProgressBar(this);
    Ga01->setObjectName("Ga01");
    LbNomeArquivo = new QLabel(this);
    LbNomeArquivo->setObjectName("LbNomeArquivo");
    CkRede = new QCheckBox("Indexar arquivos da rede", this);
    CkLocal = new QCheckBox("Indexar arquivos Local", this);
    CkTmp = new QCheckBox("Indexar arquivos Tmp", this);
    CkEstrutura = new QCheckBox("Atualizar Estrutura (exclusivo)", this);
    for (QWidget* w :
         {static_cast<QWidget*>(LbEtapa1), static_cast<QWidget*>(Ga01), static_cast<QWidget*>(LbNomeArquivo),
          static_cast<QWidget*>(CkRede), static_cast<QWidget*>(CkLocal), static_cast<QWidget*>(CkTmp),
          static_cast<QWidget*>(CkEstrutura)})
        raiz->addWidget(w);
    // The structure update runs alone; any other tick clears it.
    connect(CkEstrutura, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            for (QCheckBox* c : {CkRede, CkLocal, CkTmp})
                c->setChecked(false);
    });
    for (QCheckBox* c : {CkRede, CkLocal, CkTmp})
        connect(c, &QCheckBox::toggled, this, [this](bool marcado) {
            if (marcado)
                CkEstrutura->setChecked(false);
        });
    auto* botoes = new QHBoxLayout;
    SigaIndexa = new QPushButton("&Siga", this);
    SigaIndexa->setObjectName("SigaIndexa");
    SigaIndexa->setToolTip("Executar");
    SaidaIndexa = new QPushButton("Esc", this);
    SaidaIndexa->setObjectName("SaidaIndexa");
    SaidaIndexa->setToolTip("Sair de IndexarDoc");
    botoes->addStretch();
    botoes->addWidget(SigaIndexa);
    botoes->addWidget(SaidaIndexa);
    raiz->addLayout(botoes);
    connect(SigaIndexa, &QPushButton::clicked, this, [this] { SigaIndexaClick(true); });
    connect(SaidaIndexa, &QPushButton::clicked, this, &QDialog::reject);
    // While this screen is open, each structuring run sizes its gauge and tells it the tables it
    // reads and the ones it makes on this machine, in place of the progress window.
    indexacaoAnterior_ = IndexacaoEstruturacao;
    maximoAnterior_ = MaximoIndexacao;
    IndexacaoEstruturacao = [this](const QString& tabela) {
        LbNomeArquivo->setText(tabela);
        Ga01->setMaximum(std::max(Ga01->maximum(), Ga01->value() + 1));
        Ga01->setValue(Ga01->value() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // A run's size given when the gauge has gone past it leaves the gauge full.
    MaximoIndexacao = [this](int maximo) {
        const int valor = Ga01->value();
        Ga01->setMaximum(std::max(maximo, 1));
        Ga01->setValue(std::min(valor, Ga01->maximum()));
    };
    // The screen is the structuring's display while it is open: the runs open no progress window
    // and no notice of their own over it; closing it gives them back as they were.
    progressoAnterior_ = EstadoVariaveis().MostrarProgressoEstrutura;
    EstadoVariaveis().MostrarProgressoEstrutura = "N";
    AjustarTela(this);
    InstalarAjudaControles(this);
}

TFormIndexa::~TFormIndexa()
{
    EstadoVariaveis().MostrarProgressoEstrutura = progressoAnterior_;
    IndexacaoEstruturacao = indexacaoAnterior_;
    MaximoIndexacao = maximoAnterior_;
}

void TFormIndexa::Abrir()
{
    TFormIndexa tela;
    ExecModal(tela);
}

void TFormIndexa::IndexarSemUsuario(const OpcoesIndexacao& opcoes,
                                    const std::function<void(const OpcoesIndexacao&)>& rodar)
{
    TFormIndexa tela;
    tela.CkEstrutura->setChecked(opcoes.estrutura);
    tela.CkRede->setChecked(opcoes.rede);
    tela.CkLocal->setChecked(opcoes.local);
    tela.CkTmp->setChecked(opcoes.tmp);
    for (QPushButton* b : {tela.SigaIndexa, tela.SaidaIndexa}) {
        b->setEnabled(false);
        b->hide();
    }
    tela.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    OpcoesIndexacao o = opcoes;
    o.etapa = [&tela, etapa = opcoes.etapa](const QString& nome) {
        tela.LbEtapa1->setText(nome);
        if (etapa)
            etapa(nome);
    };
    WaitCursor espera;
    rodar(o);
    espera.release();
    tela.close();
}

void TFormIndexa::SigaIndexaClick(bool pedidoPeloUsuario)
{
    OpcoesIndexacao o{CkRede->isChecked(), CkLocal->isChecked(), CkTmp->isChecked(), CkEstrutura->isChecked(),
                      [this](const QString& etapa) { LbEtapa1->setText(etapa); }};
    if (pedidoPeloUsuario) {
        if (!o.rede && !o.local && !o.tmp && !o.estrutura) {
            MostrarMensagem(NomeUsuario + " é necessário marcar que tipo de indexação deseja fazer !!!",
                            "Atenção", "ERRO", {.cor = Vermelho});
            CkRede->setFocus();
            return;
        }
        if (MostrarMensagem(NomeUsuario + " deseja fazer a verificação de integridade dos arquivos ?",
                            "Responda-me", "?", {.cor = Amarelo, .tempo = 20}) != "SIM")
            return;
    }
    const TEstadoVariaveis& v = EstadoVariaveis();
    LbEtapa1->setText(o.estrutura ? "Atualizando Estrutura"
                      : o.rede    ? "Arquivos Rede"
                      : o.local   ? "Arquivos Locais"
                                  : "Indexando Arquivos Tmp");
    Ga01->setValue(0);
    WaitCursor espera;
    IndexarArquivos(o, "configgrl" + CodigoMaquina, v.NomeVariavelVersaoConfig, v.NomeVariavelVersaoRede,
                    VersaoSistema);
    espera.release();
    // The full runs close the screen, their outcome told by the run itself (all indexed, or which
    // tables were not); the structure update and the scratch tables keep it open.
    if (!o.estrutura && (o.rede || o.local))
        accept();
}
