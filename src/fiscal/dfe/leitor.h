#pragma once

#include "fiscal/dfe/tipo_campo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The text reader of the older generation: cuts group elements out of the XML text and reads
// their fields and attributes without building a tree. Field tags are matched ignoring case,
// group tags and attribute names exactly; namespaces are not interpreted.
class TLeitor
{
public:
    TLeitor();

    QString Arquivo;
    QString Grupo;
    bool FloatIsIntString = false;
    QStringList Niveis; // 11 entries; entry 0 is Arquivo

    bool CarregarArquivo(const QString& nomeArquivo);
    QString rExtrai(int nivel, const QString& tagInicio, const QString& tagFim = {}, int item = 1);
    // Date kinds give a QDateTime (the zero date when absent), hour kinds a QTime, integers a
    // qint64, decimals a double, text kinds a QString.
    QVariant rCampo(::TpcnTipoCampo tipo, const QString& tag, const QString& tagParada = {});
    QString rCampoCNPJCPF(const QString& tagParada = {});
    QString rAtributo(const QString& atributo, const QString& tag = {});
};
