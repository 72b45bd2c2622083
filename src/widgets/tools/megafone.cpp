/*
 * Records a quick task for a colleague and provides the small form for entering it.
 * SigaInclusaoClick gathers the fields into an AtividadeRapida, has FaltaNaAtividade check them
 * and passes them to RegistrarAtividadeRapida. That function writes one activity and two progress
 * entries under the same number in a single transaction, and answers whether they were stored. The
 * form is cleared only after success. AbrirMegafone runs the form modally, and closing it also
 * disposes of it.
 */
#include "widgets/tools/megafone.h"

#include "core/config/config_flags.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/atendimento.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Reports the first gap in the order title, responsible, description; an empty result means the
// activity is complete. The texts begin with a comma because the caller puts the user's name in
// front. SigaInclusaoClick repeats this order to choose the focus, so the two must change
// together.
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
    Connection& rede = QvDbGlobal().Rede;
    // This call comes before DataHoraServidorTexto is read. The time is taken once and reused, so
    // the dates in all three rows agree.
    DataHoraServidor(&rede);
    const QString agora = DataHoraSql(DataHoraServidorTexto);
    const QString responsavel = atividade.responsavel.trimmed();
    const QString descricao = TirarCaracteresSql(atividade.descricao.trimmed());
    // The person handed the task keeps it even when the staff list does not know the nickname:
    // the activity then has no sector.
    const QString setor = BuscarCampo("vendedor", &rede, "apelido", responsavel, "setor");
    // With the option on, the responsible's entry gets the same deadline as the activity;
    // otherwise it gets none. This value and agora are joined to the SQL without added quotes, so
    // each must already be a complete SQL expression.
    const QString prazoResponsavel = ConfigAtiva("parlenkreplicarprazo") ? agora : QString("null");
    bool registrada = false;
    try {
        // The activity and its two entries are one unit: all of it is written or none.
        RunInTransaction(rede, [&] {
            // Each run of the block starts from false, so true can only come from a run that
            // reached its last line.
            registrada = false;
            QString numero;
            // The number is taken inside the transaction, so it belongs to the same unit as the
            // rows that use it. If none comes back, the block ends with nothing inserted and the
            // function answers false without the error notice below.
            ProximoNumeroDocumento(EmpresaUsuario, "AT", "Concluid", {}, numero);
            if (numero.isEmpty())
                return;
            // Values match columns by position. The quoted list fills the first sixteen, from
            // Numero to Objeto, and the five appended after it fill Inicio to total. A new column
            // needs its value at the same place in the matching part. The title is stored in
            // cliente, and contato takes at most 40 characters of the user's name.
            ExecutaSql("insert into atendcli (Numero,setor,Empresa,Privado,Atendente,cliente,contato,sistema,"
                       "assunto,versao,prioridade,responsavel,resumoproblema,problema,situacao,Objeto,Inicio,"
                       "PrazoConclusao,Previsaoconclusao,cobradodolmex,total) values (" +
                           ListaAspas({numero,
                                       setor,
                                       EmpresaUsuario,
                                       atividade.privado ? "T" : "F",
                                       NomeUsuario,
                                       atividade.titulo,
                                       NomeUsuario.left(40),
                                       {},
                                       "Fast job",
                                       {},
                                       "Urgente",
                                       responsavel,
                                       "Fast job",
                                       descricao,
                                       {},
                                       {}}) +
                           "," + agora + "," + agora + "," + agora + "," + ColocarAspas("1") + "," +
                           ColocarAspas("0") + ")",
                       &rede);
            // The creator's own entry is born finished: Lido, ciente and Fim all receive the
            // current time.
            ExecutaSql(
                "insert into andamat (Atendente,Inicio,Lido,ciente,Fim,prazo,Andamento,Numero) values (" +
                    ColocarAspas(NomeUsuario) + "," + agora + "," + agora + "," + agora + "," + agora + "," +
                    agora + "," + ColocarAspas("<- Criador -> " + CRLF + descricao) + "," +
                    ColocarAspas(numero) + ")",
                &rede);
            // The responsible's entry leaves out Lido, ciente and Fim, so they take the table's
            // defaults. The shared number ties it to the activity.
            ExecutaSql("insert into andamat (Atendente,Inicio,prazo,Andamento,Numero) values (" +
                           ColocarAspas(responsavel) + "," + agora + "," + prazoResponsavel + "," +
                           ColocarAspas("<- Responsável Atenção -> " + CRLF + descricao) + "," +
                           ColocarAspas(numero) + ")",
                       &rede);
            registrada = true;
        });
    } catch (const SqlError& erro) {
        // Told once the unit has ended: until then it holds the document counter.
        GravarLog("ERRO", "Inclusão de Atividade\r\n" + erro.message());
        AvisarAtividadeNaoRegistrada(AtividadeNaoRegistrada("Fast job", erro));
        return false;
    }
    return registrada;
}

TNivaroMegafone::TNivaroMegafone(QWidget* parent) : QDialog(parent)
{
    setObjectName("NivaroMegafone");
    setWindowTitle("Inclusão de Atividade");
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, Qt reports mouse moves only while a button is held. The panel covers the
    // dialog, so it needs tracking as well; it ignores the moves, and Qt then hands them up to
    // mouseMoveEvent.
    setMouseTracking(true);
    auto* raiz = new QVBoxLayout(this);
    PnInclusao = new QFrame(this);
    PnInclusao->setObjectName("PnInclusao");
    PnInclusao->setMouseTracking(true);
    raiz->addWidget(PnInclusao);
    auto* coluna = new QVBoxLayout(PnInclusao);
    // The heading strip: the edition's gradient stretched under the title, in the gradient's
    // text colour.
    const TEstadoVariaveis& estado = EstadoVariaveis();
    ImagemTitulo = new QLabel(PnInclusao);
    ImagemTitulo->setObjectName("ImagemTitulo");
    ImagemTitulo->setScaledContents(true);
    ImagemTitulo->setPixmap(QPixmap::fromImage(estado.DegradeePadrao));
    // The layout is set on the picture label itself, which places the title over the gradient
    // instead of beside it.
    auto* faixa = new QHBoxLayout(ImagemTitulo);
    LbTitulo = new QLabel("Inclusão de Atividade", ImagemTitulo);
    LbTitulo->setObjectName("LbTitulo");
    QFont f = LbTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    LbTitulo->setFont(f);
    QPalette letra = LbTitulo->palette();
    // Only the text colour role changes; the rest of the label's palette stays as it was.
    letra.setColor(QPalette::WindowText, estado.CorLetraDegradee);
    LbTitulo->setPalette(letra);
    faixa->addWidget(LbTitulo);
    coluna->addWidget(ImagemTitulo);
    auto* campos = new QFormLayout;
    TituloAtividade = new QLineEdit(PnInclusao);
    TituloAtividade->setObjectName("TituloAtividade");
    IncluirDescricaoProblema = new QPlainTextEdit(PnInclusao);
    IncluirDescricaoProblema->setObjectName("IncluirDescricaoProblema");
    IncluirResponsavel = new QLineEdit(PnInclusao);
    IncluirResponsavel->setObjectName("IncluirResponsavel");
    IncluirResponsavel->installEventFilter(this);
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
        // The icon is chosen by comparing the button with SigaInclusao, so a third button in this
        // loop would get the exit icon.
        const QString glifo = CaminhoSistema(b == SigaInclusao ? "bmp/siga.bmp" : "bmp/saida.bmp");
        b->setIcon(QIcon(glifo));
        botoes->addWidget(b);
    }
    coluna->addLayout(botoes);
    // The lambda drops the checked flag that clicked sends; connected directly, that flag would
    // arrive as comRemetente.
    connect(SigaInclusao, &QPushButton::clicked, this, [this] { SigaInclusaoClick(); });
    connect(SaidaInclusao, &QPushButton::clicked, this, &TNivaroMegafone::SaidaInclusaoClick);

    AjustarTela(this);
}

void TNivaroMegafone::SigaInclusaoClick(bool comRemetente)
{
    const AtividadeRapida atividade{TituloAtividade->text(), IncluirDescricaoProblema->toPlainText(),
                                    IncluirResponsavel->text().trimmed(), CkPrivado->isChecked()};
    if (const QString falta = FaltaNaAtividade(atividade); !falta.isEmpty()) {
        // Sends the user to the field the message is about. The tests follow FaltaNaAtividade's
        // order, leaving the description as the last case.
        QWidget* foco = atividade.titulo.trimmed().isEmpty() ? static_cast<QWidget*>(TituloAtividade)
                        : atividade.responsavel.trimmed().isEmpty()
                            ? static_cast<QWidget*>(IncluirResponsavel)
                            : IncluirDescricaoProblema;
        MostrarMensagem(NomeUsuario + falta, "Atenção", "OK", {.cor = Vermelho, .foco = foco});
        return;
    }
    // On failure the fields stay filled, so the user can try again without retyping.
    if (!RegistrarAtividadeRapida(atividade))
        return;
    TituloAtividade->clear();
    IncluirDescricaoProblema->clear();
    IncluirResponsavel->clear();
    CkPrivado->setChecked(false);
    MostrarMensagem(NomeUsuario + ", Atividade Registrada !!!", "Atenção", "OK", {.cor = Verde});
    // With comRemetente the emptied form stays open for another activity. Closing comes last
    // because the window is marked for deletion on close.
    if (!comRemetente)
        close();
}

bool TNivaroMegafone::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering the responsible's box drops the list of colleagues down under it (not the
    // maker's support logins); a choice moves on to the description.
    if (objeto == IncluirResponsavel && evento->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason && !F3ComboSql) {
        // The box's lower left corner in screen coordinates. The list takes the box's width, and
        // the size passed for its height is ten times the box's: 240 for a box 24 high.
        const QPoint baixo = IncluirResponsavel->mapToGlobal(QPoint(0, IncluirResponsavel->height()));
        AbrirComboF3("vendedor", "rede", "apelido", " where apelido not like 'DOLMEX%'",
                     IncluirResponsavel->width(), baixo.x(), baixo.y(), IncluirResponsavel->height() * 10,
                     IncluirResponsavel, true, {}, IncluirResponsavel->font().pointSize(),
                     IncluirDescricaoProblema, {}, {}, nullptr, false);
    }
    // The focus event is not consumed, so the box still handles it in the usual way.
    return QDialog::eventFilter(objeto, evento);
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
    // Created with new because the form deletes itself on closing, so the pointer must not be used
    // after ExecModal. With no active window, the form simply has no parent.
    auto* megafone = new TNivaroMegafone(QApplication::activeWindow());
    ExecModal(*megafone);
}
