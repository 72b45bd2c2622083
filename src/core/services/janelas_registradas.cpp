#include "core/services/janelas_registradas.h"

#include "core/services/funcao_indisponivel.h"

#include <QHash>

namespace {
QHash<QString, AbridorJanela>& Abridores()
{
    static QHash<QString, AbridorJanela> abridores;
    return abridores;
}
} // namespace

void RegistrarJanela(const QString& nome, AbridorJanela abridor)
{
    if (abridor)
        Abridores().insert(nome, std::move(abridor));
    else
        Abridores().remove(nome);
}

bool JanelaRegistrada(const QString& nome)
{
    return Abridores().contains(nome);
}

QStringList JanelasRegistradas()
{
    return Abridores().keys();
}

void LimparJanelasRegistradas()
{
    Abridores().clear();
}

void AbrirJanela(const QString& nome, const QString& funcao)
{
    const auto abridor = Abridores().constFind(nome);
    if (abridor == Abridores().constEnd()) {
        FuncaoIndisponivel(funcao.isEmpty() ? nome : funcao);
        return;
    }
    (*abridor)();
}
