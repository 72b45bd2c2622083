#include "admin/ui/configuracao_etiqueta.h"

#include "admin/ui/ajuda_controles.h"

#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/wait_cursor.h"
#include "registries/ui/mala_direta.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TConfiguracaoEtiqueta::TConfiguracaoEtiqueta(QWidget* parent) : QDialog(parent)
{
    setObjectName("ConfiguracaoEtiqueta");
    setWindowTitle("Configuração de Etiqueta");
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    auto inteiro = [this, campos](QSpinBox*& caixa, const char* nome, const char* rotulo, int minimo,
                                  int maximo) {
        caixa = new QSpinBox(this);
        caixa->setObjectName(nome);
        caixa->setRange(minimo, maximo);
        campos->addRow(QString::fromUtf8(rotulo), caixa);
    };
    inteiro(EtqColuna, "EtqColuna", " Qtde de Colunas por página:", 1, MaximoEtiquetasLinha);
    inteiro(EtqAltura, "EtqAltura", " Altura da Etiqueta:", 0, 5000);
    inteiro(EtqComprimento, "EtqComprimento", " Comprimento da Etiqueta:", 0, 5000);
    inteiro(EtqDistLat, "EtqDistLat", " Distância entre as Etiquetas:", 0, 5000);
    inteiro(EtqDistAlt, "EtqDistAlt", " Distância Entre as linhas:", 0, 5000);
    inteiro(EtqTopo, "EtqTopo", " Margem Superior Primeira Etiqueta:", 0, 5000);
    inteiro(EtqMargem, "EtqMargem", " Margem Esquerda:", 0, 5000);
    for (auto [caixa, nome, rotulo] :
         {std::tuple{&EtqAlturaPapel, "EtqAlturaPapel", " Altura da Página em (mm):"},
          std::tuple{&EtqLarguraPapel, "EtqLarguraPapel", " Largura da Página em (mm):"}}) {
        *caixa = new QDoubleSpinBox(this);
        (*caixa)->setObjectName(nome);
        (*caixa)->setRange(0, 2000);
        (*caixa)->setDecimals(2);
        campos->addRow(QString::fromUtf8(rotulo), *caixa);
    }
    raiz->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    ImprimirMalaDireta = new QPushButton("Teste de Impressão", this);
    ImprimirMalaDireta->setObjectName("ImprimirMalaDireta");
    SaidaConfiguracao = new QPushButton("Esc", this);
    SaidaConfiguracao->setObjectName("SaidaConfiguracao");
    SaidaConfiguracao->setToolTip("Saída");
    botoes->addWidget(ImprimirMalaDireta);
    botoes->addWidget(SaidaConfiguracao);
    raiz->addLayout(botoes);
    connect(ImprimirMalaDireta, &QPushButton::clicked, this, &TConfiguracaoEtiqueta::ImprimirMalaDiretaClick);
    // Leaving without the test discards what was typed.
    connect(SaidaConfiguracao, &QPushButton::clicked, this, &QDialog::reject);
    AjustarTela(this);
    InstalarAjudaControles(this);
}

void TConfiguracaoEtiqueta::ConfigurarEtiqueta()
{
    TConfiguracaoEtiqueta janela;
    if (!janela.Carregar())
        return;
    ExecModal(janela);
}

bool TConfiguracaoEtiqueta::Carregar()
{
    const std::optional<ConfigEtiqueta> c = LerConfigEtiqueta();
    if (!c)
        return false;
    EtqColuna->setValue(ColunasEtiqueta(c->colunas));
    EtqAltura->setValue(c->altura);
    EtqComprimento->setValue(c->comprimento);
    EtqDistLat->setValue(c->distLat);
    EtqDistAlt->setValue(c->distAlt);
    EtqTopo->setValue(c->topo);
    EtqMargem->setValue(c->margem);
    EtqAlturaPapel->setValue(c->alturaPapel);
    EtqLarguraPapel->setValue(c->larguraPapel);
    return true;
}

bool TConfiguracaoEtiqueta::GravarTeste()
{
    TQvDb& db = QvDbGlobal();
    try {
        db.Local.execute(
            "update " + NomeTabelaConfigGrl + " set etqcoluna=" + QString::number(EtqColuna->value()) +
            ",etqaltura=" + QString::number(EtqAltura->value()) + ",etqcomprimento=" +
            QString::number(EtqComprimento->value()) + ",etqdistlat=" + QString::number(EtqDistLat->value()) +
            ",etqdistalt=" + QString::number(EtqDistAlt->value()) + ",etqtopo=" +
            QString::number(EtqTopo->value()) + ",etqmargem=" + QString::number(EtqMargem->value()) +
            ",etqalturapapel=" + QString::number(EtqAlturaPapel->value(), 'f', 2) +
            ",etqlargurapapel=" + QString::number(EtqLarguraPapel->value(), 'f', 2));
        RunInTransaction(db.Tmp, [&] {
            for (int linha = 0; linha < 4; ++linha) {
                QStringList valores;
                for (int n = 1; n <= MaximoEtiquetasLinha; ++n)
                    valores << ColocarAspas(
                        QString::number(n) +
                        " - Nome Cliente\rRua do Cliente\rBairro do Cliente\rCidade + Estado do "
                        "Cliente\rCEP do Cliente");
                db.Tmp.execute("insert into " + TabelaMalaDireta() +
                               " (ETIQUETA1,ETIQUETA2,ETIQUETA3,ETIQUETA4,ETIQUETA5,ETIQUETA6) values (" +
                               valores.join(',') + ")");
            }
        });
    } catch (const SqlError& e) {
        MostrarMensagem(NomeUsuario + ", " + e.message(), "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    return true;
}

void TConfiguracaoEtiqueta::ImprimirMalaDiretaClick()
{
    WaitCursor espera;
    const bool gravou = GravarTeste();
    espera.release();
    if (gravou)
        MostrarEtiquetas(this);
}
