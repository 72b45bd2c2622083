#include "widgets/tools/megafone.h"

#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "platform/ui/silent_abort.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString FaltaNaAtividade(const AtividadeRapida& a)
{
    if (a.titulo.trimmed().isEmpty())
        return ", Título da atividade não pode ficar em branco !!!";
    if (a.responsavel.trimmed().isEmpty())
        return ", Responsável não pode Ficar em Branco !!!";
    if (a.descricao.trimmed().isEmpty())
        return ", Descrição não pode ficar em Branco !!!";
    return {};
}

bool RegistrarAtividadeRapida(const AtividadeRapida& atividade)
{
    (void)atividade;
    // The organizer's activity register is not part of this installation yet.
    FuncaoIndisponivel("RegistrarAtendimento");
    return false;
}

TNivaroMegafone::TNivaroMegafone(QWidget* parent) : QDialog(parent)
{
    setObjectName("NivaroMegafone");
    setWindowTitle("Inclusão de Atividade");
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    auto* raiz = new QVBoxLayout(this);
    PnInclusao = new QFrame(this);
    PnInclusao->setObjectName("PnInclusao");
    PnInclusao->setMouseTracking(true);
    raiz->addWidget(PnInclusao);
    auto* coluna = new QVBoxLayout(PnInclusao);
    LbTitulo = new QLabel("Inclusão de Atividade", PnInclusao);
    LbTitulo->setObjectName("LbTitulo");
    QFont f = LbTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    LbTitulo->setFont(f);
    coluna->addWidget(LbTitulo);
    auto* campos = new QFormLayout;
    TituloAtividade = new QLineEdit(PnInclusao);
    TituloAtividade->setObjectName("TituloAtividade");
    IncluirDescricaoProblema = new QPlainTextEdit(PnInclusao);
    IncluirDescricaoProblema->setObjectName("IncluirDescricaoProblema");
    IncluirResponsavel = new QComboBox(PnInclusao);
    IncluirResponsavel->setObjectName("IncluirResponsavel");
    IncluirResponsavel->setEditable(true);
    IncluirResponsavel->setInsertPolicy(QComboBox::NoInsert);
    CkPrivado = new QCheckBox("Privado - Apenas envolvidos", PnInclusao);
    CkPrivado->setObjectName("CkPrivado");
    campos->addRow("Título da Atividade", TituloAtividade);
    campos->addRow("Descrição", IncluirDescricaoProblema);
    campos->addRow("Responsável", IncluirResponsavel);
    campos->addRow(QString(), CkPrivado);
    coluna->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    SigaInclusao = new QPushButton("&Siga", PnInclusao);
    SigaInclusao->setObjectName("SigaInclusao");
    SaidaInclusao = new QPushButton("Esc", PnInclusao);
    SaidaInclusao->setObjectName("SaidaInclusao");
    for (QPushButton* b : {SigaInclusao, SaidaInclusao}) {
        const QString glifo = CaminhoSistema(b == SigaInclusao ? "bmp/siga.bmp" : "bmp/saida.bmp");
        b->setIcon(QIcon(glifo));
        botoes->addWidget(b);
    }
    coluna->addLayout(botoes);
    connect(SigaInclusao, &QPushButton::clicked, this, [this] { SigaInclusaoClick(); });
    connect(SaidaInclusao, &QPushButton::clicked, this, &TNivaroMegafone::SaidaInclusaoClick);

    // The colleagues who can take the task, but not the maker's support logins.
    CarregarCombo(IncluirResponsavel, nullptr, "vendedor", "apelido", "apelido not like 'DOLMEX%'", "apelido",
                  false, true);
    IncluirResponsavel->setCurrentIndex(-1);
    IncluirResponsavel->clearEditText();
    AjustarTela(this);
}

void TNivaroMegafone::SigaInclusaoClick(bool comRemetente)
{
    const AtividadeRapida atividade{TituloAtividade->text(), IncluirDescricaoProblema->toPlainText(),
                                    IncluirResponsavel->currentText().trimmed(), CkPrivado->isChecked()};
    if (const QString falta = FaltaNaAtividade(atividade); !falta.isEmpty()) {
        QWidget* foco = atividade.titulo.trimmed().isEmpty() ? static_cast<QWidget*>(TituloAtividade)
                        : atividade.responsavel.trimmed().isEmpty()
                            ? static_cast<QWidget*>(IncluirResponsavel)
                            : IncluirDescricaoProblema;
        MostrarMensagem(NomeUsuario + falta, "Atenção", "OK", {.cor = Vermelho, .foco = foco});
        return;
    }
    if (!RegistrarAtividadeRapida(atividade))
        return;
    TituloAtividade->clear();
    IncluirDescricaoProblema->clear();
    IncluirResponsavel->clearEditText();
    CkPrivado->setChecked(false);
    MostrarMensagem(NomeUsuario + ", Atividade Registrada !!!", "Atenção", "OK", {.cor = Verde});
    if (!comRemetente)
        close();
}

void TNivaroMegafone::SaidaInclusaoClick()
{
    close();
}

void TNivaroMegafone::mouseMoveEvent(QMouseEvent* evento)
{
    // Someone is at the keyboard: the messenger's exit countdown starts again.
    if (QvTempo)
        ReiniciarTimer(&QvTempo->TimerSaidaTropperAlerta);
    QDialog::mouseMoveEvent(evento);
}

void AbrirMegafone()
{
    auto* megafone = new TNivaroMegafone(QApplication::activeWindow());
    megafone->exec();
}
