#include "admin/ui/form_sql.h"

#include "admin/ui/ajuda_controles.h"

#include "core/db/activity_log.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

TFormSql::TFormSql(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("FormSql");
    setWindowTitle(" Comando Sql");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    Pg = new QTabWidget(this);
    Pg->setObjectName("Pg");
    QPlainTextEdit** memos[] = {&MemoRede, &MemoLocal, &MemoTmp};
    const char* nomes[] = {"MemoRede", "MemoLocal", "MemoTmp"};
    const char* paginas[] = {"&Rede", "Local", "&Tmp"};
    for (int i = 0; i < 3; ++i) {
        auto* memo = new QPlainTextEdit(Pg);
        memo->setObjectName(nomes[i]);
        memo->installEventFilter(this);
        *memos[i] = memo;
        Pg->addTab(memo, paginas[i]);
    }
    raiz->addWidget(Pg);
    auto* botoes = new QHBoxLayout;
    ComandoSql = new QPushButton("&Executar", this);
    ComandoSql->setObjectName("ComandoSql");
    ComandoSql->setToolTip("Executar Comando Sql (Ctrl + Enter)");
    Saida = new QPushButton("Esc", this);
    Saida->setObjectName("Saida");
    Saida->setToolTip("Saída");
    // The buttons' pictures are the program folder's, as every window's.
    for (const auto& [botao, arquivo] :
         {std::pair{ComandoSql, "bmp/sql.bmp"}, std::pair{Saida, "bmp/saida.bmp"}}) {
        const QPixmap figura(CaminhoSistema(arquivo));
        if (!figura.isNull())
            botao->setIcon(figura);
    }
    botoes->addStretch();
    botoes->addWidget(ComandoSql);
    botoes->addWidget(Saida);
    raiz->addLayout(botoes);
    Historico = new QTextEdit(this);
    Historico->setObjectName("Historico");
    Historico->setReadOnly(true);
    raiz->addWidget(Historico);
    connect(ComandoSql, &QPushButton::clicked, this, &TFormSql::ComandoSqlClick);
    connect(Saida, &QPushButton::clicked, this, &QWidget::close);
    AjustarTela(this);
    InstalarAjudaControles(this);
    resize(640, 480);
    // A single-machine installation has no shared database of another machine to offer.
    if (ModoRede == "UNICO") {
        Pg->setTabVisible(0, false);
        Pg->setCurrentIndex(1);
    }
}

TFormSql* TFormSql::Abrir()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* aberto = qobject_cast<TFormSql*>(w)) {
            // A console left open by a user who logged off is the next user's only with the right.
            if (!TemDireito("systemsql", true)) {
                aberto->close();
                return nullptr;
            }
            aberto->show();
            aberto->raise();
            aberto->activateWindow();
            return aberto;
        }
    // Statements typed here reach every table and account of the server: the technician's right
    // is asked wherever the console is opened from, not only by the menu's button.
    if (!TemDireito("systemsql", true))
        return nullptr;
    auto* console = new TFormSql;
    console->show();
    (console->Pg->currentIndex() == 0 ? console->MemoRede : console->MemoLocal)->setFocus();
    return console;
}

void TFormSql::ComandoSqlClick()
{
    const auto pagina = ConsoleSql::Pagina(Pg->currentIndex());
    const QPlainTextEdit* memos[] = {MemoRede, MemoLocal, MemoTmp};
    const QString texto = memos[pagina]->toPlainText();
    // The console stays open across a log-off: each statement asks the right of whoever is
    // logged in now.
    if (!TemDireito("systemsql", true)) {
        close();
        return;
    }
    static const char* marcas[] = {"[Rede] ", "[Local] ", "[Tmp] "};
    static const char* rotinas[] = {"(ExecutaSqlRedeX) ", "(ExecutaSqlLocalX) ", "(ExecutaSqlTmpX) "};
    GravarLog("Comando Sql", marcas[pagina] + OcultarSegredos(texto));
    if (texto.trimmed().isEmpty())
        return;
    const QString erro = Console.Executar(pagina, texto);
    const QString rotulo = ConsoleSql::Rotulo(pagina);
    if (erro.isEmpty()) {
        Historico->append("<b><font color=\"blue\">" + (rotulo + texto + " [ok]").toHtmlEscaped() +
                          "</font></b>");
        return;
    }
    GravarLog("Comando Sql", OcultarSegredos(erro));
    Historico->append("<b><font color=\"red\">" + (rotulo + erro + " [ erro ]").toHtmlEscaped() +
                      "</font></b>");
    MostrarMensagem(rotinas[pagina] + erro, "Atenção !!!", "OK", {.cor = Vermelho});
}

bool TFormSql::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && qobject_cast<QPlainTextEdit*>(objeto)) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && (tecla->modifiers() & Qt::ControlModifier)) {
            ComandoSqlClick();
            return true;
        }
        // A statement is typed as one wrapped line.
        if (enter)
            return true;
        if (tecla->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
