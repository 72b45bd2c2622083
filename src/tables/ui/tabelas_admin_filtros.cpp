#include "tables/filtro_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/calendario.h"

#include <QCheckBox>
#include <QCompleter>
#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The filter pages whose conditions are more than a field per column: the modules' technology
// choice and the vaccine doses' dates, animal and customer.

void TTabelasAdmin::linhaDataFiltro(QFormLayout* campos, const QString& rotulo, QLineEdit* campo,
                                    bool comHora)
{
    campo->setInputMask(comHora ? "99/99/9999 99:99;_" : "99/99/9999;_");
    // "FtDataInicioVacina" is captioned by "LbDataInicioVacina".
    const QString nome =
        campo->objectName().startsWith("Ft") ? "Lb" + campo->objectName().mid(2) : "Lb" + campo->objectName();
    QPushButton* legenda = RotuloCalendario(PnFiltrar, nome, rotulo, campo);
    // A caption, not a stop of the page: Enter in a box and the tab order pass it by.
    legenda->setAutoDefault(false);
    legenda->setFocusPolicy(Qt::NoFocus);
    campos->addRow(legenda, campo);
}

bool TTabelasAdmin::montarFiltroProprio(QFormLayout* campos)
{
    FiltroProprio.clear();
    RbModulos.clear();
    CkFiltroProprio = nullptr;
    const auto edicao = [&](const char* nome, const QString& rotulo, bool data = false) {
        auto* e = new QLineEdit(PnFiltrar);
        e->setObjectName(nome);
        if (data)
            linhaDataFiltro(campos, rotulo, e, false);
        else
            campos->addRow(rotulo, e);
        FiltroProprio.insert(nome, e);
    };
    const auto caixa = [&](const char* nome, const QString& rotulo) {
        CkFiltroProprio = new QCheckBox(rotulo, PnFiltrar);
        CkFiltroProprio->setObjectName(nome);
        campos->addRow(CkFiltroProprio);
    };
    if (Tabela.NomeTabela() == "modulos") {
        for (const char* escolha : {"Rerazaz", "Aerovo", "Aerovo + Rerazaz", "App", "Nivaro Exclusivo"}) {
            auto* rb = new QRadioButton(escolha, PnFiltrar);
            rb->setObjectName(QStringLiteral("Rb") +
                              QString(escolha).remove(' ').remove('+').remove("Exclusivo"));
            campos->addRow(rb);
            RbModulos << rb;
        }
        RbModulos.first()->setChecked(true);
        caixa("CkModulosInativos", "Inativos");
        // The visible modules unless the field is emptied.
        edicao("FtModuloVisivel", "Visível");
        FiltroProprio.value("FtModuloVisivel")->setText("S");
        return true;
    }
    if (Tabela.NomeTabela() == "petdosevacina") {
        edicao("FtDataInicioVacina", "Data inicial", true);
        edicao("FtDataFimVacina", "Data final", true);
        edicao("FtDataInicioVacinaefetivada", "Vacinado de", true);
        edicao("FtDataFimVacinaEfetivada", "Vacinado até", true);
        edicao("FtCodigoAnimalVacina", "Código do animal");
        edicao("FtChipAnimalVacina", "Chip");
        edicao("FtClienteVacina", "Cliente");
        edicao("FtAnimalVacina", "Nome do animal");
        caixa("FtNaoVacinado", "Não vacinados");
        // Leaving the customer offers that customer's animals (the first one taken); an unknown
        // customer is refused and emptied.
        QLineEdit* cliente = FiltroProprio.value("FtClienteVacina");
        QLineEdit* animal = FiltroProprio.value("FtAnimalVacina");
        // F3 on the customer searches the customer registry by its short name.
        cliente->installEventFilter(this);
        connect(cliente, &QLineEdit::editingFinished, this, [this, cliente, animal] {
            try {
                AnimaisDoClienteDaDose(*cliente, *animal);
            } catch (const SilentAbort&) {
            }
        });
        return true;
    }
    return false;
}

void TTabelasAdmin::AnimaisDoClienteDaDose(QLineEdit& cliente, QLineEdit& animal)
{
    // The list is the customer's alone: another customer's animal left in it would filter on a
    // pair that never exists.
    animal.setCompleter(nullptr);
    animal.clear();
    const QString nome = cliente.text().trimmed();
    if (nome.isEmpty())
        return;
    Connection& c = *Tabela.TabGen.connection();
    const ResultSet achado =
        c.query("select id_cliente from cliente where fantasia=" + ColocarAspas(nome) + " limit 1");
    if (achado.rows.empty()) {
        cliente.clear();
        MostrarMensagem(NomeUsuario + ", cliente não encontrado !!!", "Atenção", "ERRO", {.foco = &cliente});
        return;
    }
    const ResultSet animais = c.query("select nome from petanimal where id_cliente=" +
                                      ColocarAspas(achado.rows.front().at(0).value_or(QString())));
    QStringList nomes;
    for (const auto& linha : animais.rows)
        nomes << linha.at(0).value_or(QString());
    if (nomes.isEmpty())
        return;
    auto* lista = new QCompleter(nomes, &animal);
    lista->setCaseSensitivity(Qt::CaseInsensitive);
    animal.setCompleter(lista);
    animal.setText(nomes.first());
}

bool TTabelasAdmin::filtrarProprio()
{
    if (!RbModulos.isEmpty()) {
        QString escolha;
        for (QRadioButton* rb : RbModulos)
            if (rb->isChecked())
                escolha = rb->text();
        QString tecnologia;
        CondicaoFiltro =
            "where " + CondicaoModulos(escolha, CkFiltroProprio->isChecked(),
                                       FiltroProprio.value("FtModuloVisivel")->text(), tecnologia);
        TecnologiaFiltro = tecnologia;
        // The modules of the technologies chosen are listed by name, whatever the title's order.
        Tabela.CampoOrdem = "modulo";
        const int linhas = Tabela.Filtrar(CondicaoFiltro);
        setWindowTitle("Módulos Nivaro - " + QString::number(linhas) + " Registro(s)");
        return true;
    }
    if (Tabela.NomeTabela() == "petdosevacina" && !FiltroProprio.isEmpty()) {
        const auto texto = [&](const char* nome) { return FiltroProprio.value(nome)->text(); };
        FiltroDoseVacina f;
        f.dataInicio = texto("FtDataInicioVacina");
        f.dataFim = texto("FtDataFimVacina");
        f.dataInicioEfetivada = texto("FtDataInicioVacinaefetivada");
        f.dataFimEfetivada = texto("FtDataFimVacinaEfetivada");
        f.codigoAnimal = texto("FtCodigoAnimalVacina");
        f.chipAnimal = texto("FtChipAnimalVacina");
        f.cliente = texto("FtClienteVacina");
        // The customer typed by trade name; the doses keep its id.
        if (!f.cliente.isEmpty()) {
            const ResultSet r = Tabela.TabGen.connection()->query(
                "select id_cliente from cliente where fantasia=" + ColocarAspas(f.cliente) + " limit 1");
            f.idCliente = r.rows.empty() ? QString() : r.rows.front().at(0).value_or(QString());
        }
        f.nomeAnimal = texto("FtAnimalVacina");
        f.naoVacinados = CkFiltroProprio->isChecked();
        CondicaoFiltro = CondicaoDosesVacina(*Tabela.TabGen.connection(), f, DescricaoFiltro);
        const int linhas = Tabela.Filtrar(CondicaoFiltro);
        setWindowTitle(" Dose de vacina por animal - " + QString::number(linhas) + " Registro(s)");
        return true;
    }
    return false;
}
